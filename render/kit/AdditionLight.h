#pragma once
// Extra directional lights: besides the engine's main light the kit's shaders take up
// to four more from global shader values, one slot each. An enabled light publishes
// its slot's colour (colour x intensity) and direction (the negated forward axis, w 0);
// a disabled one blackens its slot's colour, even when another enabled light shares
// the slot. The direction is published on enable, on Refresh and on a layer change
// only: a light that turns while enabled needs Refresh. The same values can go into
// a renderer's property block instead (quality tiers light characters and scenery
// differently). LightExtension does the same for the engine's main light.
// Main thread only.

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Light.h"
#include "render/kit/RendererMaterialPropertyBlock.h"
#include "render/kit/ShaderPropertyIds.h"

namespace Orlith {

class AdditionLight : public Engine::MonoBehaviour {
 public:
  enum class LightLayer { Light0 = 0, Light1 = 1, Light2 = 2, Light3 = 3 };
  static constexpr int MaxCount = ShaderPropertyName::MaxAdditionLightCount;

  // Registers "Orlith.AdditionLight" by name, with its settings as template fields.
  static void RegisterComponentType();

  const Engine::Color& Color() const { return color_; }
  void SetColor(const Engine::Color& c);
  float Intensity() const { return intensity_; }
  void SetIntensity(float i);
  LightLayer Layer() const { return static_cast<LightLayer>(layer_); }
  void SetLayer(LightLayer layer);

  // Publishes the slot's colour and direction.
  void Refresh();
  // Every extra light in the scene refreshes.
  static void RefreshAll();

  // Writes the slot's direction and colour into the block's global data.
  void FillMaterialPropertyBlock(RendererMaterialPropertyBlock& block);
  static void CleanMaterialPropertyBlock(LightLayer slot, RendererMaterialPropertyBlock& block);

  void OnEnable() override { Refresh(); }
  void OnDisable() override;

 private:
  // Template fields.
  Engine::Color color_ = Engine::Color::White();
  float intensity_ = 1.0f;
  int layer_ = 0;
  int Slot() const;
  Engine::Color SlotColor() const { return color_ * intensity_; }
  glm::vec4 SlotDirection();
  void PushColor();
  void PushDirection();
  Engine::Transform* CachedTransform();

  Engine::Ref<Engine::Transform> transform_;
};

class LightExtension {
 public:
  // For a directional light only: "_WorldSpaceLightPos0" (the negated forward, w 0) and
  // "_LightColor0" (colour x intensity) into the block's global data. Other light
  // types leave the block alone.
  static void FillMaterialPropertyBlock(const Engine::Light& light, RendererMaterialPropertyBlock& block);
  static void CleanMaterialPropertyBlock(RendererMaterialPropertyBlock& block);
};

}  // namespace Orlith
