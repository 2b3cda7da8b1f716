#pragma once
// Lighting of a model shown in a render texture (a character in a menu): instead of the
// scene's lights it gets its own ambient colour, sun and extra lights, written into the
// property blocks of its renderers. RenderTextureQualitySetting holds the lights;
// RenderTextureQualityConfig finds the blocks under the shown object and sets each up
// with the setting, or cleans them again. An extra light fills the slot it is set to
// itself; a missing entry cleans the slot of its index. Main thread only.

#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "render/kit/AdditionLight.h"
#include "render/kit/RendererMaterialPropertyBlock.h"

namespace Game {

class RenderTextureQualitySetting : public Engine::MonoBehaviour {
 public:
  Engine::Color ambientColor = Engine::Color::Black();
  Engine::Ref<Engine::Light> Sun;
  // None: no extra lights at all (every slot is cleaned); an entry that is none cleans
  // the slot of its index.
  std::optional<std::vector<Engine::Ref<Orlith::AdditionLight>>> additionLights;

  void SetupRendererMaterialProperty(Orlith::RendererMaterialPropertyBlock& block) const;
  void CleanRendererMaterialProperty(Orlith::RendererMaterialPropertyBlock& block) const;
};

class RenderTextureQualityConfig : public Engine::MonoBehaviour {
 public:
  Engine::Ref<RenderTextureQualitySetting> renderTextureQualitySetting;
  // The blocks of the object last set up.
  std::vector<Engine::Ref<Orlith::RendererMaterialPropertyBlock>> blocks;

  // Every property block on the object and below it (inactive ones too) is set up.
  // A missing object or setting is logged and changes nothing.
  void SetupRendererMaterialProperty(Engine::GameObject* showObj);
  // Cleans the blocks of the last setup (none before any).
  void CleanRendererMaterialProperty();
};

}  // namespace Game
