#pragma once
// The effect kind: places one pooled instance of the feature's effect at each anchor.
// A placed effect carrying a TimeEvent goes back to the pool on its "end" event; with
// endEventComplete the instance waits (started) until the first such "end" terminates
// it. When nothing placed can ever send "end" (no instance left in the pool, no anchor,
// or effects without an "end" time event) the wait would never end, so the instance
// terminates at once. Main thread only.

#include "battle/skill/SkillFeatureInst.h"

namespace Game {

class SkillFeatureEffectInst final : public SkillFeatureInst {
 public:
  void performTrigger(SkillFeatureInst* source, SkillPlayParam* param) override;
};

}  // namespace Game
