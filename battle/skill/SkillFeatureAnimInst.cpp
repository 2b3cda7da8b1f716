/*
 * Drives an animator into one state and decides when that animation counts as played. Performing
 * sets the scaled speed and starts the state, then one of three things sets animPlayCom: the call
 * itself, the fade coroutine, or the "end" listener. The coroutine and the listener can fire after
 * the instance is gone, so they reach it through a Ref and check it first. Release undoes the
 * speed and the listener; Init clears the rest for another use.
 */
#include "battle/skill/SkillFeatureAnimInst.h"

#include "battle/skill/SkillManager.h"
#include "framework/schedule/Scheduler.h"

namespace Game {

SkillFeatureAnimInst::~SkillFeatureAnimInst() {
  Unlisten();
  StopFadeTask();
}

void SkillFeatureAnimInst::Init() {
  SkillFeatureInst::Init();
  Unlisten();
  StopFadeTask();
  animPlayCom = false;
  speedChanged_ = false;
  anim.Reset();
}

bool SkillFeatureAnimInst::IsComplete() const { return animPlayCom && SkillFeatureInst::IsComplete(); }

// Removes the listener from the animator it was registered on, which is kept apart from anim
// because performTrigger replaces anim before it calls this. A zero handle makes repeated calls
// harmless.
void SkillFeatureAnimInst::Unlisten() {
  if (animEndEvent == 0) return;
  if (Engine::Animator* a = listenedOn_.Get())
    Velmora::AnimatorExtensions::UnlistenEvent(a, "end", animEndEvent);
  animEndEvent = 0;
  listenedOn_.Reset();
}

void SkillFeatureAnimInst::StopFadeTask() {
  if (playAnimTask) Velmora::Scheduler::StopRunCoroutine(playAnimTask);
  playAnimTask = Engine::Coroutine();
}

// Static with a Ref, so an instance freed during the wait is simply skipped. When completes is
// false the wait only clears the task handle, and completion is left to "end".
Engine::Routine SkillFeatureAnimInst::AfterCrossFade(Engine::Ref<SkillFeatureInst> self, float seconds,
                                                     bool completes) {
  co_await Engine::WaitForSeconds{seconds};
  if (auto* me = static_cast<SkillFeatureAnimInst*>(self.Get())) {
    if (completes) me->animPlayCom = true;
    me->playAnimTask = Engine::Coroutine();
  }
}

void SkillFeatureAnimInst::performTrigger(SkillFeatureInst*, SkillPlayParam* param) {
  const auto& f = static_cast<const SkillFeatureAnim&>(*data);
  Engine::Animator* animator = param ? param->anim : nullptr;
  // A second performance keeps the speed found at the first as the one to restore.
  if (!speedChanged_) defaultAnimSpeed = param ? param->defaultAnimSpeed : 1.0f;
  anim = Engine::Ref<Engine::Animator>(animator);
  if (animator) {
    // With a default speed of 1 and a scale of 1.5 the animator runs at 1.5, and Release writes 1
    // back.
    animator->speed = defaultAnimSpeed * f.animSpeedScale;
    speedChanged_ = true;
  }
  Unlisten();
  // Without a fade, completeImmediately completes at once; with a fade of 0.2 it completes 0.2
  // seconds later, through the coroutine. Neither case registers an "end" listener.
  if (f.crossFadeTime <= 0) {
    SkillManager::PlayAnim(animator, f.animName);
    if (f.completeImmediately) {
      animPlayCom = true;
      ThrowTrigger(SkillFeatureCommonTriggerKey::Triggered, param);
      return;
    }
  } else {
    if (animator) animator->CrossFade(f.animName, f.crossFadeTime);
    StopFadeTask();
    playAnimTask = Velmora::Scheduler::RunCoroutine(
        AfterCrossFade(Engine::Ref<SkillFeatureInst>(this), f.crossFadeTime, f.completeImmediately));
    if (f.completeImmediately) {
      ThrowTrigger(SkillFeatureCommonTriggerKey::Triggered, param);
      return;
    }
  }
  if (animator) {
    Engine::Ref<SkillFeatureInst> self(this);
    const std::string state = f.animName;
    animEndEvent = Velmora::AnimatorExtensions::ListenEvent(
        animator, "end", [self, state](const std::string& p, const Engine::AnimatorStateInfo&) {
          auto* me = static_cast<SkillFeatureAnimInst*>(self.Get());
          // The animator reports "end" for other states too; those leave the listener in place.
          if (!me || p != state) return;
          me->Unlisten();
          me->animPlayCom = true;
        });
    listenedOn_ = Engine::Ref<Engine::Animator>(animator);
  } else {
    animPlayCom = true;  // no animator: no "end" can ever come
  }
  // Thrown as the last step on each path, so whatever it sets off finds the flags and the listener
  // already settled.
  ThrowTrigger(SkillFeatureCommonTriggerKey::Triggered, param);
}

void SkillFeatureAnimInst::Release() {
  if (released) return;
  if (speedChanged_)
    if (Engine::Animator* a = anim.Get()) a->speed = defaultAnimSpeed;
  speedChanged_ = false;
  Unlisten();
  SkillFeatureInst::Release();
}

}  // namespace Game
