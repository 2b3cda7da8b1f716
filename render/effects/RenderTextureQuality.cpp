/*
 * Lights a model shown on its own by writing into property blocks and later taking those values
 * out again. The config gathers the blocks under the shown object, passes each to the setting and
 * remembers them, so cleaning needs no second search and no object argument. The setting works on
 * one block at a time and stores nothing about it. If the setting no longer exists when cleaning
 * runs, a local fallback clears the full range of slots instead.
 */
#include "render/effects/RenderTextureQuality.h"

#include "framework/logging/LogSystem.h"
#include "render/kit/ShaderPropertyIds.h"

namespace Game {
namespace {

using Orlith::AdditionLight;
using Orlith::LightExtension;
using Orlith::RendererMaterialPropertyBlock;
using Orlith::ShaderPropertyName;

Velmora::Logger& Log() {
  static Velmora::Logger& logger = Velmora::LogSystem::GetLogger("RenderTextureQualityConfig");
  return logger;
}

void CleanSlots(int count, RendererMaterialPropertyBlock& block) {
  for (int i = 0; i < count; ++i)
    AdditionLight::CleanMaterialPropertyBlock(AdditionLight::LightLayer(i), block);
}

// What a setting writes, for blocks whose setting is gone by the time they are cleaned.
void CleanEverything(RendererMaterialPropertyBlock& block) {
  block.RemoveColor(ShaderPropertyName::AMBIENT_COLOR, -1);
  LightExtension::CleanMaterialPropertyBlock(block);
  CleanSlots(AdditionLight::MaxCount, block);
}

}  // namespace

void RenderTextureQualitySetting::SetupRendererMaterialProperty(RendererMaterialPropertyBlock& block) const {
  block.SetColor(ShaderPropertyName::AMBIENT_COLOR, ambientColor, -1);
  // The block may still carry the sun of an earlier setup, so a missing sun is cleaned out and not
  // just skipped.
  if (const Engine::Light* sun = Sun.Get())
    LightExtension::FillMaterialPropertyBlock(*sun, block);
  else
    LightExtension::CleanMaterialPropertyBlock(block);
  if (!additionLights) {
    CleanSlots(AdditionLight::MaxCount, block);
    return;
  }
  // With the entries {A, none, B}, A and B write themselves and the middle entry cleans
  // LightLayer(1).
  for (std::size_t i = 0; i < additionLights->size(); ++i) {
    if (AdditionLight* light = (*additionLights)[i].Get())
      light->FillMaterialPropertyBlock(block);
    else
      AdditionLight::CleanMaterialPropertyBlock(AdditionLight::LightLayer(static_cast<int>(i)), block);
  }
}

void RenderTextureQualitySetting::CleanRendererMaterialProperty(RendererMaterialPropertyBlock& block) const {
  block.RemoveColor(ShaderPropertyName::AMBIENT_COLOR, -1);
  LightExtension::CleanMaterialPropertyBlock(block);
  CleanSlots(additionLights ? static_cast<int>(additionLights->size()) : AdditionLight::MaxCount, block);
}

void RenderTextureQualityConfig::SetupRendererMaterialProperty(Engine::GameObject* showObj) {
  if (Engine::IsNull(showObj)) {
    Log().LogError("SetupRendererMaterialProperty on {0}: the shown object is none", gameObject()->Name());
    return;
  }
  const RenderTextureQualitySetting* setting = renderTextureQualitySetting.Get();
  if (!setting) {
    Log().LogError("SetupRendererMaterialProperty on {0}: renderTextureQualitySetting is none",
                   gameObject()->Name());
    return;
  }
  // Both checks come first, so a failed setup leaves the earlier blocks listed and they can still
  // be cleaned. From here on those blocks are forgotten: when switching to another object, clean
  // before setting up.
  blocks.clear();
  for (RendererMaterialPropertyBlock* block :
       showObj->GetComponentsInChildren<RendererMaterialPropertyBlock>(true)) {
    blocks.emplace_back(block);
    setting->SetupRendererMaterialProperty(*block);
  }
}

void RenderTextureQualityConfig::CleanRendererMaterialProperty() {
  const RenderTextureQualitySetting* setting = renderTextureQualitySetting.Get();
  for (const auto& ref : blocks) {
    RendererMaterialPropertyBlock* block = ref.Get();
    // A block destroyed since the setup reads as null here. The list itself is kept, so a second
    // clean simply repeats the removal.
    if (!block) continue;
    if (setting)
      setting->CleanRendererMaterialProperty(*block);
    else
      CleanEverything(*block);
  }
}

}  // namespace Game
