#pragma once
// The animation kind: plays (through the scripts' play callback) or cross-fades the
// caster's animator into the feature's state with the animator's speed scaled, and
// unless completeImmediately waits for the animator event "end" carrying that state's
// name. Release gives the animator its speed back. Main thread only.

#include <string>

#include "battle/anim/AnimatorEvents.h"
#include "battle/skill/SkillFeatureInst.h"
#include "engine/animation/Animator.h"
#include "engine/core/Coroutine.h"

namespace Game {

class SkillFeatureAnimInst final : public SkillFeatureInst {
 public:
  ~SkillFeatureAnimInst() override;
  void Init() override;
  bool IsComplete() const override;
  void performTrigger(SkillFeatureInst* source, SkillPlayParam* param) override;
  void Release() override;

  bool AnimPlayCom() const { return animPlayCom; }
  bool WaitsForEnd() const { return animEndEvent != 0; }

 private:
  void Unlisten();
  void StopFadeTask();
  static Engine::Routine AfterCrossFade(Engine::Ref<SkillFeatureInst> self, float seconds, bool completes);

  bool animPlayCom = false;
  Velmora::AnimatorListenHandle animEndEvent = 0;  // the "end" listener, 0 when none
  Engine::Ref<Engine::Animator> anim;
  Engine::Ref<Engine::Animator> listenedOn_;  // where animEndEvent is registered
  float defaultAnimSpeed = 1;
  bool speedChanged_ = false;
  Engine::Coroutine playAnimTask;
};

}  // namespace Game
