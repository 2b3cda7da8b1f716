#include "render/kit/Quality.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "framework/schedule/AsyncWaitQueue.h"
#include "render/kit/ShaderPropertyIds.h"
#include "render/kit/TopLightProjector.h"

namespace Orlith {
namespace {

constexpr const char* kSceneCubemapKey = "LoadQualitySceneCubemap";
constexpr const char* kCharacterCubemapKey = "LoadQualityCharacterCubemap";
constexpr const char* kSceneBlockCubemapKey = "LoadQualitySceneCubemapForPropertyBlock";
constexpr const char* kCharacterBlockCubemapKey = "LoadQualityCharacterCubemapForPropertyBlock";

struct QualityState {
  std::string current = "Middle";
  QualitySetting* active = nullptr;
  Engine::Ref<Quality> com;
  Engine::Ref<Engine::GameObject> comObject;
};

// The tier name is process-wide (it survives scene loads); a world reset starts over.
QualityState& State() {
  static QualityState* state = [] {
    auto* p = new QualityState();  // lives for the process; Reset empties it
    Engine::World::AddResetHook([p] {
      *p = QualityState{};
      Quality::QualityNames = {"Low", "Middle", "High"};
    });
    return p;
  }();
  return *state;
}

std::string BlockKey(const char* prefix, const RendererMaterialPropertyBlock& block) {
  return prefix + std::to_string(block.GetInstanceID());
}

// The global cube map of one part: the latest request sets it when its map arrives;
// without a map the latest request clears it at once.
void ActivateGlobalCubemap(const char* key, std::string_view property, bool enabled,
                           UnreferenceCubmapField* field) {
  AsyncWaitQueue& queue = AsyncWaitQueue::Singleton();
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
    block.AddDelayActive();
    Engine::Ref<RendererMaterialPropertyBlock> ref(&block);
    field->GetAsset([ref, key, id, property](Engine::Cubemap* cube) {
      const bool latest = AsyncWaitQueue::Singleton().AsyncComplete(key, id);
      RendererMaterialPropertyBlock* b = ref.Get();
      if (!b) return;
      if (latest) b->SetTexture(property, cube, -1);
      b->RemoveDelayActive();
    });
  } else if (queue.AsyncComplete(key, id)) {
    block.SetTexture(property, nullptr, -1);
  }
}

void SetObjectActive(Engine::Component* c, bool active) {
  if (c && c->gameObject()) c->gameObject()->SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------- bloom

PostEffectBloom* QualityBloomHandle::Bloom(bool create) {
  Engine::Camera* cam = Engine::Camera::Main();
  if (!cam) return nullptr;
  PostEffectBloom* bloom = cam->gameObject()->GetComponent<PostEffectBloom>();
  if (!bloom && create) bloom = cam->gameObject()->AddComponent<PostEffectBloom>();
  return bloom;
}

void QualityBloomHandle::ActivitySetting(const QualityBloom& s) {
  PostEffectBloom* bloom = Bloom(true);
  if (!bloom) return;
  bloom->downSampleQuality = s.downSampleQuality;
  bloom->downSampleMultiple = s.downSampleMultiple;
  bloom->threshhold = s.threshhold;
  bloom->intensity = s.intensity;
  bloom->blurQuality = s.blurQuality;
  bloom->blurSpread = s.blurSpread;
  bloom->blurIterations = s.blurIterations;
  bloom->SetEnabled(true);
}

void QualityBloomHandle::Disable() {
  if (PostEffectBloom* bloom = Bloom(false)) bloom->SetEnabled(false);
}

// ---------------------------------------------------------------- one tier

QualitySetting& QualitySetting::defaultSetting() {
  static QualitySetting setting;
  return setting;
}

void QualitySetting::ActiveSetting(Quality& quality) {
  QualitySetting* middle = quality.GetSetting(Quality::SharedLightingQuality);
  const QualitySetting& source = middle ? *middle : *this;

  Engine::RenderSettings::SetAmbientLight(source.ambientLight);

  Engine::GameObject* root = quality.gameObject();
  for (Engine::Light* l : root->GetComponentsInChildren<Engine::Light>())
    if (l->IsActiveAndEnabled()) SetObjectActive(l, false);
  if (Engine::Light* l = sun.Get()) SetObjectActive(l, true);
  if (Engine::Light* l = source.characterSun.Get()) SetObjectActive(l, true);

  for (AdditionLight* l : root->GetComponentsInChildren<AdditionLight>())
    if (l->IsActiveAndEnabled()) SetObjectActive(l, false);
  for (const auto& ref : source.additionLights)
    if (AdditionLight* l = ref.Get()) SetObjectActive(l, true);

  ActiveSceneSetting();
  ActiveCharacterSetting();
  ActiveBloomSetting();
  CleanDirty();
}

void QualitySetting::ActiveSceneSetting() {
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
    queue.AsyncComplete(key, queue.AsyncStart(key));
  }
  block.RemoveTexture(sceneCubemapPropertyName, -1);
  block.RemoveTexture(characterCubemapPropertyName, -1);
}

// ---------------------------------------------------------------- the component

void Quality::SetQualityNames(std::vector<std::string> names) {
  if (names.size() != 3)
    throw std::invalid_argument("Quality.QualityNames takes three tier names, got " +
                                std::to_string(names.size()));
  State();  // a world reset brings the default names back
  QualityNames = std::move(names);
}

std::string Quality::DefaultQuality() { return QualityNames.size() > 1 ? QualityNames[1] : std::string(); }

const std::string& Quality::CurrentQuality() { return State().current; }

namespace {

void SwitchQuality(std::string name, const std::vector<QualityRenderer*>* renderers) {
  QualityState& s = State();
  if (name == s.current) return;
  s.current = std::move(name);
  if (Quality* q = Quality::CurrentQualityCom()) q->Activate(renderers);
}

}  // namespace

void Quality::SetCurrentQuality(std::string name) { SwitchQuality(std::move(name), nullptr); }

void Quality::SetCurrentQuality(std::string name, const std::vector<QualityRenderer*>& renderers) {
  SwitchQuality(std::move(name), &renderers);
}

Quality* Quality::CurrentQualityCom() {
  QualityState& s = State();
  if (!s.comObject || !s.com || s.com->IsDestroying()) {
    s.com = Engine::Ref<Quality>(Engine::GameObject::FindObjectOfType<Quality>());
    s.comObject = Engine::Ref<Engine::GameObject>(s.com ? s.com->gameObject() : nullptr);
  }
  return s.com.Get();
}

QualitySetting* Quality::GetQualitySetting(std::string_view name) {
  Quality* q = CurrentQualityCom();
  return q ? q->GetSetting(name) : nullptr;
}

QualitySetting* Quality::GetActiveQualitySetting() { return State().active; }

void Quality::ActivityRendererQuality(std::string_view name, RendererMaterialPropertyBlock* block) {
  if (!block) return;
  if (QualitySetting* s = GetQualitySetting(name)) s->SetupMaterialProperty(*block);
}

void Quality::DeactivityRendererQuality(RendererMaterialPropertyBlock* block) {
  if (block) QualitySetting::CleanMaterialProperty(*block);
}

void Quality::BuildTable() {
  tableBuilt_ = true;
  table_.clear();
  const size_t n = std::min(qualitySettingKeys.size(), qualitySettingValues.size());
  if (qualitySettingKeys.size() != qualitySettingValues.size())
    Engine::Debug::LogWarning("Quality: " + std::to_string(qualitySettingKeys.size()) + " tier names and " +
                              std::to_string(qualitySettingValues.size()) + " configurations on '" +
                              gameObject()->Name() + "'; the first " + std::to_string(n) + " are used");
  for (size_t i = 0; i < n; ++i) {
    const std::string& key = qualitySettingKeys[i];
    const bool seen =
        std::any_of(table_.begin(), table_.end(), [&](const auto& e) { return e.first == key; });
    if (seen) {
      Engine::Debug::LogWarning("Quality: tier '" + key + "' is configured twice on '" +
                                gameObject()->Name() + "'; the first configuration is kept");
      continue;
    }
    table_.emplace_back(key, i);
  }
}

QualitySetting* Quality::GetSetting(std::string_view name) {
  if (!tableBuilt_) BuildTable();
  for (const auto& [key, index] : table_)
    if (key == name && index < qualitySettingValues.size()) return &qualitySettingValues[index];
  return nullptr;
}

QualitySetting& Quality::CurrentQualitySetting() {
  QualitySetting* s = GetSetting(CurrentQuality());
  return s ? *s : QualitySetting::defaultSetting();
}

glm::vec3 Quality::ShadowDirection() const {
  if (const Engine::Light* l = sceneSun.Get()) return l->transform()->EulerAngles();
  return shadowSetting.direction;
}

float Quality::Strength() const {
  if (const Engine::Light* l = sceneSun.Get()) return l->shadowStrength();
  return shadowSetting.strength;
}

void Quality::SetStrength(float strength) {
  if (Engine::Light* l = sceneSun.Get())
    l->SetShadowStrength(strength);
  else
    shadowSetting.strength = strength;
}

void Quality::Activate(const std::vector<QualityRenderer*>* renderers) {
  if (renderers)
    QualityRenderer::ActiveQualitySetting(*renderers);
  else
    QualityRenderer::ActiveQualitySettingFull();
  QualitySetting& s = CurrentQualitySetting();
  s.ActiveSetting(*this);
  State().active = &s;
}

bool Quality::OwnsSetting(const QualitySetting* setting) const {
  return std::any_of(qualitySettingValues.begin(), qualitySettingValues.end(),
                     [setting](const QualitySetting& s) { return &s == setting; });
}

void Quality::OnDestroy() {
  QualityState& s = State();
  // The remembered setting lives in this component (or is the default that stood in
  // for its current tier): forget it with the component.
  if (s.active && (s.active == &CurrentQualitySetting() || OwnsSetting(s.active))) s.active = nullptr;
  if (s.com.Get() == this) {
    s.com = nullptr;
    s.comObject = nullptr;
  }
}

}  // namespace Orlith
