#pragma once
// Per-tier materials of one renderer. A QualityMaterialConfig names a lazily loaded
// material per tier; a QualityRenderer beside a renderer puts the material of the
// current tier (or of its FixedQuality) on the renderer when it arrives. A tier whose
// material is absent logs and is forgotten, so asking again retries the load.
// A renderer with a property block and a FixedQuality also takes that tier's lighting
// into its block while the tier is current, and has it removed otherwise.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/pools/UnreferenceAssetsField.h"
#include "render/kit/RendererMaterialPropertyBlock.h"

namespace Orlith {

class QualityMaterialConfig : public Engine::ScriptableObject {
 public:
  // Called with the tier name and its material (null when the tier has none).
  using Callback = std::function<void(const std::string& tierName, Engine::Material* material)>;

  QualityMaterialConfig() : ScriptableObject("QualityMaterialConfig") {}

  // At once with no material for a tier without an entry; otherwise when the material
  // arrives (at once when it is already loaded).
  void GetMaterial(const std::string& tierName, Callback callback);

  // Serialized, parallel; paired up to the shorter array, the first entry of a name wins.
  std::vector<std::string> matKeys;
  std::vector<UnreferenceMaterialField> matValues;

 private:
  void BuildTable();

  std::vector<std::pair<std::string, size_t>> table_;
  bool tableBuilt_ = false;
};

class QualityRenderer : public Engine::MonoBehaviour {
 public:
  // Registers "Orlith.QualityRenderer" by name, with FixedQuality as a template field.
  static void RegisterComponentType();

  const std::string& FixedQuality() const { return fixedQuality_; }
  // A different value re-applies at once.
  void SetFixedQuality(std::string tier);
  // True while a material request is outstanding.
  bool IsLoading() const { return isLoading_; }
  // The tier whose material was asked for last (empty: none, or it was absent).
  const std::string& AppliedQuality() const { return appliedQuality_; }

  // Puts the tier's material on the renderer (FixedQuality, else the current tier);
  // nothing when that tier is already applied.
  void ActiveQualitySetting();
  // Every enabled QualityRenderer of the loaded scenes re-applies.
  static void ActiveQualitySettingFull();
  // The same over a list the caller keeps (the scene search left out).
  static void ActiveQualitySetting(const std::vector<QualityRenderer*>& renderers);

  void Awake() override;
  void OnEnable() override { ActiveQualitySetting(); }

  std::shared_ptr<QualityMaterialConfig> materialConfig;
  std::string fixedQuality_;

 private:
  void OnMaterial(const std::string& tierName, Engine::Material* material);

  Engine::Ref<Engine::Renderer> renderer_;
  Engine::Ref<RendererMaterialPropertyBlock> block_;
  std::string appliedQuality_;
  bool isLoading_ = false;
};

}  // namespace Orlith
