#pragma once
// Quality tiers: the world renders at one of the named tiers "Low", "Middle", "High".
// One Quality component per scene holds a configuration per tier (QualitySetting.h);
// switching the current tier (a process-wide name that survives scene loads)
// re-activates it: the scene's lights, the ambient colour, the two global reflection
// cube maps, the top light, the bloom on the main camera, and the per-tier materials of
// every QualityRenderer (QualityRenderer.h).
//
// The tier table is built on first use from the two serialized arrays, pairing them
// up to the shorter one; a tier named twice keeps its first configuration (logged).
//
// Main thread only. The template fields are in QualityFields.cpp; a switch's
// activation, which reaches the renderers and the tier, in QualityActivate.cpp.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Light.h"
#include "render/kit/QualitySetting.h"
#include "render/kit/RendererMaterialPropertyBlock.h"

namespace Orlith {

class QualityRenderer;

struct QualityShadowSetting {
  glm::vec3 direction{0.0f};  // Euler angles, degrees
  float strength = 1.0f;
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
  // The configuration GetActiveQualitySetting answers.
  static void RememberActive(QualitySetting* setting);

  // Tier name -> index into qualitySettingValues; indices survive the array growing.
  std::vector<std::pair<std::string, size_t>> table_;
  bool tableBuilt_ = false;
};

}  // namespace Orlith
