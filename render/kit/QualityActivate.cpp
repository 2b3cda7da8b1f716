// A tier switch reaches the renderers, the component and its tiers at once: this is
// the one place that knows all three, so that none of their own pieces needs another's.
#include "engine/core/GameObject.h"
#include "render/kit/AdditionLight.h"
#include "render/kit/Quality.h"
#include "render/kit/QualityRenderer.h"
#include "render/kit/QualitySetting.h"

namespace Orlith {
namespace {

void SetObjectActive(Engine::Component* c, bool active) {
  if (c && c->gameObject()) c->gameObject()->SetActive(active);
}

}  // namespace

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

void Quality::Activate(const std::vector<QualityRenderer*>* renderers) {
  if (renderers)
    QualityRenderer::ActiveQualitySetting(*renderers);
  else
    QualityRenderer::ActiveQualitySettingFull();
  QualitySetting& s = CurrentQualitySetting();
  s.ActiveSetting(*this);
  RememberActive(&s);
}

}  // namespace Orlith
