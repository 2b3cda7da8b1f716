#pragma once
// The hit-event kind: reports hits to the battle scripts (SkillManager::OnHitEventTrigger)
// from the caster to every target, to the target at the instance's index (clamped to
// the last), or to the caster itself. Main thread only.

#include "battle/skill/SkillFeatureInst.h"

namespace Game {

class SkillFeatureHitEventInst final : public SkillFeatureInst {
 public:
  void performTrigger(SkillFeatureInst* source, SkillPlayParam* param) override;
};

}  // namespace Game
