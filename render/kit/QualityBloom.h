#pragma once
// The bloom part of a quality tier (see Quality.h); QualityBloomHandle puts it on the
// main camera. Main thread only.

#include "engine/assets/DataAssets.h"
#include "render/kit/PostEffects.h"
#include "render/kit/SettingsDirtyMark.h"

namespace Orlith {

// The bloom of a tier: the seven values the main camera's bloom takes.
class QualityBloom : public Engine::ScriptableObject {
 public:
  QualityBloom() : ScriptableObject("QualityBloom") {}

  void SetDownSampleQuality(PostEffectBloom::DownSampleQuality v) { dirty_.Store(downSampleQuality, v); }
  void SetDownSampleMultiple(int v) { dirty_.Store(downSampleMultiple, v); }
  void SetThreshhold(float v) { dirty_.Store(threshhold, v); }
  void SetIntensity(float v) { dirty_.Store(intensity, v); }
  void SetBlurQuality(PostEffectBloom::BlurQuality v) { dirty_.Store(blurQuality, v); }
  void SetBlurSpread(float v) { dirty_.Store(blurSpread, v); }
  void SetBlurIterations(int v) { dirty_.Store(blurIterations, v); }
  bool IsDirty() const { return dirty_.IsSet(); }
  void CleanDirty() { dirty_.Clear(); }

  PostEffectBloom::DownSampleQuality downSampleQuality = PostEffectBloom::DownSampleQuality::Middle;
  int downSampleMultiple = 4;
  float threshhold = 0.25f;
  float intensity = 0.0f;
  PostEffectBloom::BlurQuality blurQuality = PostEffectBloom::BlurQuality::Low;
  float blurSpread = 1.0f;
  int blurIterations = 1;

 private:
  SettingsDirtyMark dirty_;
};

}  // namespace Orlith
