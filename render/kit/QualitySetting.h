#pragma once
// One quality tier's configuration (the tiers are described in Quality.h): its lights,
// its ambient colour and its scene, character and bloom parts. Activating it puts them
// in place; a renderer with a property block can take the tier's lighting through its
// block instead of through globals (SetupMaterialProperty).
//
// Shared lighting: while a "Middle" tier is configured, it supplies the ambient colour,
// the character sun and the extra lights of every tier; the sun follows the tier. The
// per-renderer ambient colour comes from the tier itself.
//
// Cube maps load lazily; of overlapping requests for one target only the latest
// applies its result. Main thread only.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Light.h"
#include "render/kit/AdditionLight.h"
#include "render/kit/QualityBloom.h"
#include "render/kit/QualityCharacter.h"
#include "render/kit/QualityScene.h"
#include "render/kit/RendererMaterialPropertyBlock.h"
#include "render/kit/SettingsDirtyMark.h"

namespace Orlith {

class Quality;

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

}  // namespace Orlith
