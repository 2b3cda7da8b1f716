#pragma once
// Quality tiers: the world renders at one of the named tiers "Low", "Middle", "High".
// One Quality component per scene holds a configuration per tier; switching the
// current tier (a process-wide name that survives scene loads) re-activates it: the
// scene's lights, the ambient colour, the two global reflection cube maps, the top
// light, the bloom on the main camera, and the per-tier materials of every
// QualityRenderer. Renderers with a property block can take the tier's lighting
// through their block instead of through globals (SetupMaterialProperty).
//
// Shared lighting: while a "Middle" tier is configured, it supplies the ambient colour,
// the character sun and the extra lights of every tier; the sun follows the tier. The
// per-renderer ambient colour comes from the tier itself.
//
// The tier table is built on first use from the two serialized arrays, pairing them
// up to the shorter one; a tier named twice keeps its first configuration (logged).
// Cube maps load lazily; of overlapping requests for one target only the latest
// applies its result.
//
// Per-tier materials of one renderer: a QualityMaterialConfig names a lazily loaded
// material per tier; a QualityRenderer beside a renderer puts the material of the
// current tier (or of its FixedQuality) on the renderer when it arrives. A tier whose
// material is absent logs and is forgotten, so asking again retries the load.
// A renderer with a property block and a FixedQuality also takes that tier's lighting
// into its block while the tier is current, and has it removed otherwise.
//
// Main thread only. QualityRenderer and QualityMaterialConfig are in QualityRenderer.cpp,
// the template fields in QualityFields.cpp.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/DataAssets.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/pools/UnreferenceAssetsField.h"
#include "render/kit/AdditionLight.h"
#include "render/kit/PostEffects.h"
#include "render/kit/RendererMaterialPropertyBlock.h"
#include "render/kit/SettingsDirtyMark.h"

namespace Orlith {

class Quality;
class QualityRenderer;

struct QualityShadowSetting {
  glm::vec3 direction{0.0f};  // Euler angles, degrees
  float strength = 1.0f;
};

// The scene part of a tier: the scene cube map and the top light.
class QualityScene : public Engine::ScriptableObject {
 public:
  // The layer of scene objects: renderers on it take the scene cube map.
  static constexpr int QualityObjLayer = 8;

  QualityScene() : ScriptableObject("QualityScene") {}

  void SetEnableReflectionCubemap(bool v) { dirty_.Store(enableReflectionCubemap, v); }
  UnreferenceCubmapField& ReflectionCubemap() { return reflectionCubemap; }
  // The field is edited in place: assigning only marks the configuration changed.
  void SetReflectionCubemap(const UnreferenceCubmapField&) { dirty_.Mark(); }
  void SetEnableTopLight(bool v) { dirty_.Store(enableTopLight, v); }
  void SetTopLightRange(float v) { dirty_.Store(topLightRange, v); }
  void SetTopLightIntensity(float v) { dirty_.Store(topLightIntensity, v); }
  void SetTopLightPower(float v) { dirty_.Store(topLightPower, v); }
  bool IsDirty() const { return dirty_.IsSet(); }
  void CleanDirty() { dirty_.Clear(); }

  bool enableReflectionCubemap = false;
  UnreferenceCubmapField reflectionCubemap;
  bool enableTopLight = false;
  float topLightRange = 0.0f;
  float topLightIntensity = 0.5f;
  float topLightPower = 1.0f;

 private:
  SettingsDirtyMark dirty_;
};

// The character part of a tier: the character cube map.
class QualityCharacter : public Engine::ScriptableObject {
 public:
  // The layer of characters: renderers on it take the character cube map.
  static constexpr int QualityObjLayer = 9;

  QualityCharacter() : ScriptableObject("QualityCharacter") {}

  void SetEnableReflectionCubemap(bool v) { dirty_.Store(enableReflectionCubemap, v); }
  UnreferenceCubmapField& ReflectionCubemap() { return reflectionCubemap; }
  // Edited in place, as for the scene part.
  void SetReflectionCubemap(const UnreferenceCubmapField&) { dirty_.Mark(); }
  bool IsDirty() const { return dirty_.IsSet(); }
  void CleanDirty() { dirty_.Clear(); }

  bool enableReflectionCubemap = false;
  UnreferenceCubmapField reflectionCubemap;

 private:
  SettingsDirtyMark dirty_;
};

// The bloom of a tier: the seven values the main camera's bloom takes.
class QualityBloom : public Engine::ScriptableObject {
 public:
  QualityBloom() : ScriptableObject("QualityBloom") {}

  void SetDownSampleQuality(PostEffectBloom::DownSampleQuality v) { dirty_.Store(downSampleQuality, v); }
  void SetDownSampleMultiple(int v) { dirty_.Store(downSampleMultiple, v); }
  void SetThreshhold(float v) { dirty_.Store(threshhold, v); }
  void SetIntensity(float v) { dirty_.Store(intensity, v); }
  void SetBlurQuality(PostEffectBloom::BlurQuality v) { dirty_.Store(blurQuality, v); }
  void SetBlurSpread(float v) { dirty_.Store(blurSpread, v); }
  void SetBlurIterations(int v) { dirty_.Store(blurIterations, v); }
  bool IsDirty() const { return dirty_.IsSet(); }
  void CleanDirty() { dirty_.Clear(); }

  PostEffectBloom::DownSampleQuality downSampleQuality = PostEffectBloom::DownSampleQuality::Middle;
  int downSampleMultiple = 4;
  float threshhold = 0.25f;
  float intensity = 0.0f;
  PostEffectBloom::BlurQuality blurQuality = PostEffectBloom::BlurQuality::Low;
  float blurSpread = 1.0f;
  int blurIterations = 1;

 private:
  SettingsDirtyMark dirty_;
};

// The bloom on the main camera, as the tiers drive it.
class QualityBloomHandle {
 public:
  // Copies the seven values into the main camera's bloom (added when there is none)
  // and enables it. Without a main camera nothing happens.
  static void ActivitySetting(const QualityBloom& bloom);
  // Disables the main camera's bloom when it has one; never adds one.
  static void Disable();
  // The main camera's bloom; with `create`, added when missing. Null without a main camera.
  static PostEffectBloom* Bloom(bool create);
};

// One tier's configuration.
class QualitySetting {
 public:
  static constexpr std::string_view sceneCubemapPropertyName = "ORL_GReflectionCubemap0";
  static constexpr std::string_view characterCubemapPropertyName = "ORL_GReflectionCubemap1";
  // The configuration used while the current tier has none: white ambient, nothing else.
  static QualitySetting& defaultSetting();

  // The three parts are edited in place: assigning only marks the tier changed.
  void SetScene(const std::shared_ptr<QualityScene>&) { dirty_.Mark(); }
  void SetCharacter(const std::shared_ptr<QualityCharacter>&) { dirty_.Mark(); }
  void SetBloom(const std::shared_ptr<QualityBloom>&) { dirty_.Mark(); }
  void SetSun(Engine::Light* light) { dirty_.Store(sun, Engine::Ref<Engine::Light>(light)); }
  void SetCharacterSun(Engine::Light* light) {
    dirty_.Store(characterSun, Engine::Ref<Engine::Light>(light));
  }
  void SetAdditionLights(std::vector<Engine::Ref<AdditionLight>> lights) {
    dirty_.Store(additionLights, std::move(lights));
  }
  void SetAmbientLight(const Engine::Color& c) { dirty_.Store(ambientLight, c); }
  bool IsDirty() const { return dirty_.IsSet(); }
  void CleanDirty() { dirty_.Clear(); }

  // Lights, ambient colour, cube maps, top light and bloom of this tier, with the
  // shared lighting of "Middle" when the owner configures one.
  void ActiveSetting(Quality& quality);
  // This tier's lighting and cube maps into the block's global data (index -1).
  void SetupMaterialProperty(RendererMaterialPropertyBlock& block);
  // Removes every value SetupMaterialProperty can set; outstanding cube-map requests
  // for the block are superseded.
  static void CleanMaterialProperty(RendererMaterialPropertyBlock& block);

  std::shared_ptr<QualityScene> scene;
  std::shared_ptr<QualityCharacter> character;
  std::shared_ptr<QualityBloom> bloom;
  Engine::Ref<Engine::Light> sun;
  Engine::Ref<Engine::Light> characterSun;
  std::vector<Engine::Ref<AdditionLight>> additionLights;
  Engine::Color ambientLight = Engine::Color::White();

 private:
  void ActiveSceneSetting();
  void ActiveCharacterSetting();
  void ActiveBloomSetting();

  SettingsDirtyMark dirty_;
};

class Quality : public Engine::MonoBehaviour {
 public:
  // Registers "Orlith.Quality" by name, with its tiers as template fields (the form is
  // described in QualityFields.cpp).
  static void RegisterComponentType();

  // The tier names, in order. Scripts may replace them (three names).
  static inline std::vector<std::string> QualityNames = {"Low", "Middle", "High"};
  // The tier that supplies the shared lighting.
  static constexpr std::string_view SharedLightingQuality = "Middle";

  // Replaces the names; anything but three names is refused (std::invalid_argument).
  static void SetQualityNames(std::vector<std::string> names);
  // QualityNames entry 1.
  static std::string DefaultQuality();

  static const std::string& CurrentQuality();
  // A different name is stored and, when a Quality component exists, activated.
  static void SetCurrentQuality(std::string name);
  // The same for a caller that keeps its renderers' list: they re-apply instead of
  // every QualityRenderer the scene holds.
  static void SetCurrentQuality(std::string name, const std::vector<QualityRenderer*>& renderers);

  // The scene's Quality component, found again when the cached one is gone; may be null.
  static Quality* CurrentQualityCom();
  // That tier's configuration, or null without a component or when not configured.
  static QualitySetting* GetQualitySetting(std::string_view name);
  // The configuration activated last; null before the first activation and once the
  // component that owns it is gone.
  static QualitySetting* GetActiveQualitySetting();
  // With a component and a configured tier: the tier's values into the block.
  static void ActivityRendererQuality(std::string_view name, RendererMaterialPropertyBlock* block);
  static void DeactivityRendererQuality(RendererMaterialPropertyBlock* block);

  QualitySetting* GetSetting(std::string_view name);
  // The current tier's configuration, else QualitySetting::defaultSetting().
  QualitySetting& CurrentQualitySetting();

  Engine::Light* SceneSun() const { return sceneSun.Get(); }
  // The scene sun's Euler angles, else the shadow setting's direction.
  glm::vec3 ShadowDirection() const;
  // The scene sun's shadow strength, else the shadow setting's.
  float Strength() const;
  void SetStrength(float strength);

  // Renderers re-apply (those given, else every one of the scene), the current tier's
  // configuration activates and is remembered.
  void Activate(const std::vector<QualityRenderer*>* renderers = nullptr);

  void Start() override { Activate(); }
  void OnDestroy() override;

  // Serialized: tier name -> configuration, as parallel arrays.
  std::vector<std::string> qualitySettingKeys;
  std::vector<QualitySetting> qualitySettingValues;
  QualityShadowSetting shadowSetting;
  Engine::Ref<Engine::Light> sceneSun;

 private:
  void BuildTable();
  bool OwnsSetting(const QualitySetting* setting) const;

  // Tier name -> index into qualitySettingValues; indices survive the array growing.
  std::vector<std::pair<std::string, size_t>> table_;
  bool tableBuilt_ = false;
};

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
