/*
 * Applies one quality tier to two targets: global state (shader cube maps, top light, main camera
 * bloom) and the property block of a single renderer. Cube maps may arrive late, so each request
 * takes an id from AsyncWaitQueue under a key, and its map is used only if AsyncComplete accepts
 * that id. Global requests have one key per part, block requests one per part and block, so they
 * do not displace each other. CleanMaterialProperty is the counterpart of SetupMaterialProperty
 * and also has to retire loads still under way.
 */
#include "render/kit/QualitySetting.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"
#include "framework/schedule/AsyncWaitQueue.h"
#include "render/kit/QualityBloomHandle.h"
#include "render/kit/ShaderPropertyIds.h"
#include "render/kit/TopLightProjector.h"

namespace Orlith {
namespace {

constexpr const char* kSceneCubemapKey = "LoadQualitySceneCubemap";
constexpr const char* kCharacterCubemapKey = "LoadQualityCharacterCubemap";
constexpr const char* kSceneBlockCubemapKey = "LoadQualitySceneCubemapForPropertyBlock";
constexpr const char* kCharacterBlockCubemapKey = "LoadQualityCharacterCubemapForPropertyBlock";

std::string BlockKey(const char* prefix, const RendererMaterialPropertyBlock& block) {
  return prefix + std::to_string(block.GetInstanceID());
}

// The global cube map of one part: the latest request sets it when its map arrives;
// without a map the latest request clears it at once.
void ActivateGlobalCubemap(const char* key, std::string_view property, bool enabled,
                           UnreferenceCubmapField* field) {
  AsyncWaitQueue& queue = AsyncWaitQueue::Singleton();
  // An id is taken even when there is no map to load: this makes an older load still under way
  // lose its claim, so it cannot set its map after the clearing.
  const int id = queue.AsyncStart(key);
  if (enabled && field) {
    const std::string k = key;
    field->GetAsset([k, id, property](Engine::Cubemap* cube) {
      if (AsyncWaitQueue::Singleton().AsyncComplete(k, id))
        Engine::Shader::SetGlobalTexture(ShaderPropertyIds::Get(property), cube);
    });
  } else if (queue.AsyncComplete(key, id)) {
    Engine::Shader::SetGlobalTexture(ShaderPropertyIds::Get(property), nullptr);
  }
}

// The block's cube map of one part, only for objects on `layer`. While the map loads
// the block holds its changes back.
void SetupBlockCubemap(RendererMaterialPropertyBlock& block, int layer, const char* prefix,
                       std::string_view property, bool enabled, UnreferenceCubmapField* field) {
  if (block.gameObject()->Layer() != layer) return;
  const std::string key = BlockKey(prefix, block);
  AsyncWaitQueue& queue = AsyncWaitQueue::Singleton();
  const int id = queue.AsyncStart(key);
  if (enabled && field) {
    // Must come before GetAsset, whose callback may run at once and takes the delay off again.
    block.AddDelayActive();
    Engine::Ref<RendererMaterialPropertyBlock> ref(&block);
    field->GetAsset([ref, key, id, property](Engine::Cubemap* cube) {
      const bool latest = AsyncWaitQueue::Singleton().AsyncComplete(key, id);
      RendererMaterialPropertyBlock* b = ref.Get();
      if (!b) return;
      if (latest) b->SetTexture(property, cube, -1);
      // Runs for superseded loads too, since each one added its own delay: two overlapping
      // requests add two and remove two.
      b->RemoveDelayActive();
    });
  } else if (queue.AsyncComplete(key, id)) {
    block.SetTexture(property, nullptr, -1);
  }
}

}  // namespace

// One shared instance, built on the first call; a change made through the reference is seen by
// every caller.
QualitySetting& QualitySetting::defaultSetting() {
  static QualitySetting setting;
  return setting;
}

void QualitySetting::ActiveSceneSetting() {
  // Comes before the null test so that a tier without a scene part still clears the previous
  // tier's global map.
  ActivateGlobalCubemap(kSceneCubemapKey, sceneCubemapPropertyName, scene && scene->enableReflectionCubemap,
                        scene ? &scene->reflectionCubemap : nullptr);
  if (!scene) return;
  TopLightProjector::SetEnable(scene->enableTopLight);
  if (scene->enableTopLight) {
    TopLightProjector::SetRange(scene->topLightRange);
    TopLightProjector::SetIntensity(scene->topLightIntensity);
    TopLightProjector::SetPower(scene->topLightPower);
  }
  scene->CleanDirty();
}

void QualitySetting::ActiveCharacterSetting() {
  ActivateGlobalCubemap(kCharacterCubemapKey, characterCubemapPropertyName,
                        character && character->enableReflectionCubemap,
                        character ? &character->reflectionCubemap : nullptr);
}

void QualitySetting::ActiveBloomSetting() {
  if (bloom)
    QualityBloomHandle::ActivitySetting(*bloom);
  else
    QualityBloomHandle::Disable();
}

void QualitySetting::SetupMaterialProperty(RendererMaterialPropertyBlock& block) {
  block.SetColor(ShaderPropertyName::AMBIENT_COLOR, ambientLight, -1);

  const int layer = block.gameObject()->Layer();
  const Engine::Light* mainLight = nullptr;
  // The first light whose mask covers the layer wins, sun before characterSun. On layer 9 the bit
  // is 1 << 9 = 512: a sun with mask 256 is passed over and a characterSun with mask 512 is taken.
  for (const Engine::Light* l : {sun.Get(), characterSun.Get()}) {
    if (l && (l->cullingMask() & (1 << layer)) != 0) {
      mainLight = l;
      break;
    }
  }
  if (mainLight)
    LightExtension::FillMaterialPropertyBlock(*mainLight, block);
  else
    LightExtension::CleanMaterialPropertyBlock(block);

  // For an empty reference the index doubles as the light layer to clear, so it is checked against
  // MaxCount before the cast.
  for (size_t i = 0; i < additionLights.size(); ++i) {
    if (AdditionLight* l = additionLights[i].Get())
      l->FillMaterialPropertyBlock(block);
    else if (i < static_cast<size_t>(AdditionLight::MaxCount))
      AdditionLight::CleanMaterialPropertyBlock(static_cast<AdditionLight::LightLayer>(i), block);
  }

  SetupBlockCubemap(block, QualityScene::QualityObjLayer, kSceneBlockCubemapKey, sceneCubemapPropertyName,
                    scene && scene->enableReflectionCubemap, scene ? &scene->reflectionCubemap : nullptr);
  SetupBlockCubemap(block, QualityCharacter::QualityObjLayer, kCharacterBlockCubemapKey,
                    characterCubemapPropertyName, character && character->enableReflectionCubemap,
                    character ? &character->reflectionCubemap : nullptr);
}

void QualitySetting::CleanMaterialProperty(RendererMaterialPropertyBlock& block) {
  block.RemoveColor(ShaderPropertyName::AMBIENT_COLOR, -1);
  LightExtension::CleanMaterialPropertyBlock(block);
  for (int i = 0; i < AdditionLight::MaxCount; ++i)
    AdditionLight::CleanMaterialPropertyBlock(static_cast<AdditionLight::LightLayer>(i), block);
  AsyncWaitQueue& queue = AsyncWaitQueue::Singleton();
  for (const char* prefix : {kSceneBlockCubemapKey, kCharacterBlockCubemapKey}) {
    const std::string key = BlockKey(prefix, block);
    // Starting a request and completing it at once outdates a load still running for this block,
    // so a late map is not put back after the removal below. That load still takes its own delay
    // off.
    queue.AsyncComplete(key, queue.AsyncStart(key));
  }
  block.RemoveTexture(sceneCubemapPropertyName, -1);
  block.RemoveTexture(characterCubemapPropertyName, -1);
}

}  // namespace Orlith
