/*
 * Turns the first end signal into one return of the object. The Enable calls record what is wanted
 * and hook the listener at once if the component is active; otherwise OnEnable hooks it later.
 * Signals and OnDisable all meet in recieveSelf, which destroys just this component, and OnDestroy
 * then hands over the whole object.
 */
#include "battle/anim/GameObjectAutoDestroy.h"

#include "engine/core/GameObject.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/TimeEvent.h"

namespace Game {

void GameObjectAutoDestroy::EnableTimeEventEnd() {
  timeEventEnd = true;
  if (IsActiveAndEnabled()) InstallTimeEvent();
}

void GameObjectAutoDestroy::EnableAnimatorEnter(Engine::Animator* anim) {
  animator = Engine::Ref<Engine::Animator>(anim);
  animatorEnter = true;
  if (IsActiveAndEnabled()) InstallAnimator();
}

void GameObjectAutoDestroy::DisableTimeEventEnd() {
  timeEventEnd = false;
  RemoveTimeEvent();
}

void GameObjectAutoDestroy::DisableAnimatorEnter() {
  animatorEnter = false;
  RemoveAnimator();
}

void GameObjectAutoDestroy::InstallTimeEvent() {
  // Both an Enable call and OnEnable can get here, so the flag keeps a second callback from being
  // set until RemoveTimeEvent clears it.
  if (timeEventRegisted) return;
  timeEventRegisted = true;
  auto* te = GetComponent<TimeEvent>();
  if (!te) return;
  // The callback holds a Ref instead of this, so an event that comes after the component is gone
  // finds null and does nothing.
  Engine::Ref<GameObjectAutoDestroy> self(this);
  te->SetTimeEvent([self](const std::string& key, float) {
    if (key == "end")
      if (auto* me = self.Get()) me->recieveSelf();
  });
}

void GameObjectAutoDestroy::InstallAnimator() {
  if (animatorEnterRegisted) return;
  animatorEnterRegisted = true;
  Engine::Animator* a = animator.Get();
  if (!a) return;
  Engine::Ref<GameObjectAutoDestroy> self(this);
  animHandle = Velmora::AnimatorExtensions::ListenEvent(
      a, "enter", [self](const std::string& param, const Engine::AnimatorStateInfo&) {
        if (param != "idle")
          if (auto* me = self.Get()) me->recieveSelf();
      });
}

void GameObjectAutoDestroy::RemoveTimeEvent() {
  timeEventRegisted = false;
  if (auto* te = GetComponent<TimeEvent>()) te->SetTimeEvent(nullptr);
}

void GameObjectAutoDestroy::RemoveAnimator() {
  animatorEnterRegisted = false;
  // A handle of 0 means nothing was hooked; the animator may also be gone by now, and then there
  // is nothing to unhook from.
  if (Engine::Animator* a = animator.Get(); a && animHandle != 0)
    if (auto* d = a->gameObject()->GetComponent<Velmora::AnimatorEventDispatcher>())
      d->UnlistenEvent("enter", animHandle);
  animHandle = 0;
}

void GameObjectAutoDestroy::recieveSelf() {
  // The flag is not set back, so a time event followed by OnDisable asks for one destruction, not
  // two.
  if (recieving) return;
  recieving = true;
  Engine::Object::Destroy(this);
}

void GameObjectAutoDestroy::OnEnable() {
  if (timeEventEnd) InstallTimeEvent();
  if (animatorEnter) InstallAnimator();
}

void GameObjectAutoDestroy::OnDisable() {
  RemoveTimeEvent();
  RemoveAnimator();
  // Disabling is an end, not a pause: the component goes and its object with it.
  recieveSelf();
}

void GameObjectAutoDestroy::OnDestroy() {
  Engine::GameObject* go = gameObject();
  // The object itself is going (a scene unload): there is nothing to give back.
  if (Engine::IsNull(go) || go->IsDestroying()) return;
  if (isPoolObj) {
    if (auto* pool = GameObjectPool::Singleton()) {
      pool->Release(go);
      return;
    }
  }
  // Reached for objects not from a pool, and for pooled ones when no pool exists any more.
  Engine::Object::Destroy(go);
}

}  // namespace Game
