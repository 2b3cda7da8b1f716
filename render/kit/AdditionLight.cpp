/*
 * Publishes extra lights as global shader values, or writes the same colour and direction into a
 * property block. Both routes take the slot from Slot() and the values from SlotColor() and
 * SlotDirection(), so they agree for a given light. Setters push what they affect: colour and
 * intensity republish the colour, a layer change republishes both values.
 */
#include "render/kit/AdditionLight.h"

#include <algorithm>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Shader.h"

namespace Orlith {

void AdditionLight::RegisterComponentType() {
  Engine::ComponentRegistry::Register<AdditionLight>("Orlith.AdditionLight")
      .Field("color", &AdditionLight::color_)
      .Field("intensity", &AdditionLight::intensity_)
      .Field("layer", &AdditionLight::layer_);
}

// layer_ is a plain int filled from template data, so it can lie outside the enum; clamping keeps
// the name-table index valid. With four slots, 7 becomes 3 and -1 becomes 0.
int AdditionLight::Slot() const { return std::clamp(layer_, 0, MaxCount - 1); }

Engine::Transform* AdditionLight::CachedTransform() {
  if (!transform_) transform_ = Engine::Ref<Engine::Transform>(transform());
  return transform_.Get();
}

// Shaders get the direction towards the light: a forward axis of (0, 0, 1) gives (0, 0, -1, 0).
glm::vec4 AdditionLight::SlotDirection() { return glm::vec4(-CachedTransform()->Forward(), 0.0f); }

void AdditionLight::PushColor() {
  Engine::Shader::SetGlobalColor(
      ShaderPropertyIds::Get(ShaderPropertyName::ADDITION_LIGHT_COLORS[static_cast<size_t>(Slot())]),
      SlotColor());
}

void AdditionLight::PushDirection() {
  Engine::Shader::SetGlobalVector(
      ShaderPropertyIds::Get(ShaderPropertyName::ADDITION_LIGHT_DIRS[static_cast<size_t>(Slot())]),
      SlotDirection());
}

void AdditionLight::SetColor(const Engine::Color& c) {
  color_ = c;
  PushColor();
}

void AdditionLight::SetIntensity(float i) {
  intensity_ = i;
  PushColor();
}

void AdditionLight::SetLayer(LightLayer layer) {
  layer_ = static_cast<int>(layer);
  Refresh();
}

void AdditionLight::Refresh() {
  PushColor();
  PushDirection();
}

// Inactive and disabled lights are skipped, since refreshing them would overwrite the black their
// OnDisable published. It also restores a slot that one of two sharing lights blackened; where
// several enabled lights share a slot, the last one visited wins.
void AdditionLight::RefreshAll() {
  Engine::World::ForEachGameObject([](Engine::GameObject* go) {
    if (!go->ActiveInHierarchy()) return;
    for (AdditionLight* l : go->GetComponents<AdditionLight>())
      if (l->IsActiveAndEnabled()) l->Refresh();
  });
}

void AdditionLight::OnDisable() {
  Engine::Shader::SetGlobalColor(
      ShaderPropertyIds::Get(ShaderPropertyName::ADDITION_LIGHT_COLORS[static_cast<size_t>(Slot())]),
      Engine::Color::Black());
}

void AdditionLight::FillMaterialPropertyBlock(RendererMaterialPropertyBlock& block) {
  const auto slot = static_cast<size_t>(Slot());
  block.SetVector(ShaderPropertyName::ADDITION_LIGHT_DIRS[slot], SlotDirection(), -1);
  block.SetColor(ShaderPropertyName::ADDITION_LIGHT_COLORS[slot], SlotColor(), -1);
}

// Static, so a block can be cleaned without the light at hand. The caller must name the slot that
// was filled, which after a layer change is the old one; the clamp matches Slot().
void AdditionLight::CleanMaterialPropertyBlock(LightLayer slot, RendererMaterialPropertyBlock& block) {
  const auto i = static_cast<size_t>(std::clamp(static_cast<int>(slot), 0, MaxCount - 1));
  block.RemoveVector(ShaderPropertyName::ADDITION_LIGHT_DIRS[i], -1);
  block.RemoveColor(ShaderPropertyName::ADDITION_LIGHT_COLORS[i], -1);
}

void LightExtension::FillMaterialPropertyBlock(const Engine::Light& light,
                                               RendererMaterialPropertyBlock& block) {
  // Returning here also leaves values written earlier for a directional light in the block until
  // they are cleaned.
  if (light.type() != Engine::LightType::Directional) return;
  block.SetVector(ShaderPropertyName::WORLD_SPACE_LIGHT_POS0, glm::vec4(-light.transform()->Forward(), 0.0f),
                  -1);
  block.SetColor(ShaderPropertyName::LIGHT_COLOR0, light.color() * light.intensity(), -1);
}

void LightExtension::CleanMaterialPropertyBlock(RendererMaterialPropertyBlock& block) {
  block.RemoveVector(ShaderPropertyName::WORLD_SPACE_LIGHT_POS0, -1);
  block.RemoveColor(ShaderPropertyName::LIGHT_COLOR0, -1);
}

}  // namespace Orlith
