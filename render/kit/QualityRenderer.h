#pragma once
// A QualityRenderer beside a renderer puts the material its QualityMaterialConfig names
// for the current quality tier (or for its FixedQuality) on the renderer when it
// arrives. A tier whose material is absent logs and is forgotten, so asking again
// retries the load. A renderer with a property block and a FixedQuality also takes that
// tier's lighting into its block while the tier is current, and has it removed
// otherwise. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "render/kit/QualityMaterialConfig.h"
#include "render/kit/RendererMaterialPropertyBlock.h"

namespace Orlith {

class QualityRenderer : public Engine::MonoBehaviour {
 public:
  // Registers "Orlith.QualityRenderer" by name, with materialConfig and FixedQuality as
  // template fields.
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

 private:
  std::string fixedQuality_;
  void OnMaterial(const std::string& tierName, Engine::Material* material);

  Engine::Ref<Engine::Renderer> renderer_;
  Engine::Ref<RendererMaterialPropertyBlock> block_;
  std::string appliedQuality_;
  bool isLoading_ = false;
};

}  // namespace Orlith
