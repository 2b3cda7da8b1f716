#pragma once
// Ends a pooled instance's life exactly once: when its time event "end" fires, when its
// animator raises "enter" with a parameter other than "idle", or when it is disabled,
// the component removes itself, and its destruction gives the object back to the game
// object pool (or destroys it). Main thread only.

#include "battle/anim/AnimatorEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

namespace Game {

class GameObjectAutoDestroy final : public Engine::MonoBehaviour {
 public:
  void EnableTimeEventEnd();
  void EnableAnimatorEnter(Engine::Animator* anim);
  void DisableTimeEventEnd();
  void DisableAnimatorEnter();
  void SetIsPoolObj(bool b) { isPoolObj = b; }
  bool IsPoolObj() const { return isPoolObj; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void InstallTimeEvent();
  void InstallAnimator();
  void RemoveTimeEvent();
  void RemoveAnimator();
  void recieveSelf();

  bool timeEventEnd = false;
  bool timeEventRegisted = false;
  bool animatorEnter = false;
  bool animatorEnterRegisted = false;
  Velmora::AnimatorListenHandle animHandle = 0;
  Engine::Ref<Engine::Animator> animator;
  bool isPoolObj = true;
  bool recieving = false;
};

}  // namespace Game
