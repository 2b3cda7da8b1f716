/*
 * Looks up the bloom component on the main camera at every call, so a change of main camera is
 * picked up without a cached pointer to refresh.
 */
#include "render/kit/QualityBloomHandle.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "render/kit/QualityBloom.h"

namespace Orlith {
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
  // Enabled last, once all seven values are in, which also undoes an earlier Disable.
  bloom->SetEnabled(true);
}

void QualityBloomHandle::Disable() {
  // Asking with false leaves a camera without bloom as it is.
  if (PostEffectBloom* bloom = Bloom(false)) bloom->SetEnabled(false);
}

}  // namespace Orlith
