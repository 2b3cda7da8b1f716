#pragma once
// The camera-shake kind: when something was struck, shakes the battle camera by moving
// an object it is put under along the feature's curve for the shake's duration, then
// gives the camera back (SkillCameraHold). The shake runs on by itself: the instance
// does not wait for it, and its end does not depend on the instance. Main thread only.

#include "battle/skill/SkillFeatureInst.h"

namespace Game {

class SkillFeatureCameraEffectInst final : public SkillFeatureInst {
 public:
  void performTrigger(SkillFeatureInst* source, SkillPlayParam* param) override;
};

}  // namespace Game
