#pragma once
// The main camera's bloom as the quality tiers drive it. Main thread only.

#include "render/kit/PostEffects.h"

namespace Orlith {

class QualityBloom;

// The bloom on the main camera, as the tiers drive it.
class QualityBloomHandle {
 public:
  // Copies the seven values into the main camera's bloom (added when there is none)
  // and enables it. Without a main camera nothing happens.
  static void ActivitySetting(const QualityBloom& bloom);
  // Disables the main camera's bloom when it has one; never adds one.
  static void Disable();
  // The main camera's bloom; with `create`, added when missing. Null without a main camera.
  static PostEffectBloom* Bloom(bool create);
};

}  // namespace Orlith
