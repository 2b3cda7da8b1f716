/*
 * Keeps listeners per event name and calls them when a state raises that name. An AnimatorAction
 * finds the dispatcher on the animator's object and hands over its name and parameter; the
 * extension functions reach the same dispatcher for scripts that hold only an animator. Handle
 * removal is the common path: keyed and one-shot listeners are ordinary listeners that end up
 * there too. The keyed table only maps owners to handles, so it has to stay in step with the
 * listener lists.
 */
#include "battle/anim/AnimatorEvents.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Velmora {

AnimatorListenHandle AnimatorEventDispatcher::ListenEvent(const std::string& eventName,
                                                          AnimatorEventCallback callback) {
  auto& slot = events_[eventName];
  if (!slot) slot = std::make_shared<Multicast>();
  return slot->Add(std::move(callback));
}

void AnimatorEventDispatcher::UnlistenEvent(const std::string& eventName, AnimatorListenHandle handle) {
  auto it = events_.find(eventName);
  if (it == events_.end()) return;
  it->second->Remove(handle);
  // The listener may have been added under a key, so its entry is dropped here as well; otherwise
  // a later removal by key would pick a handle that is no longer registered.
  if (auto k = keyed_.find(eventName); k != keyed_.end()) {
    std::erase_if(k->second, [handle](const auto& e) { return e.second == handle; });
    if (k->second.empty()) keyed_.erase(k);
  }
  // An emptied name is erased so that HasEvent reports only names that still have listeners.
  if (it->second->Empty()) events_.erase(it);
}

AnimatorListenHandle AnimatorEventDispatcher::ListenEvent(const std::string& eventName,
                                                          AnimatorEventCallback callback, const void* key) {
  const AnimatorListenHandle handle = ListenEvent(eventName, std::move(callback));
  keyed_[eventName].emplace_back(key, handle);
  return handle;
}

bool AnimatorEventDispatcher::UnlistenEvent(const std::string& eventName, const void* key) {
  auto k = keyed_.find(eventName);
  if (k == keyed_.end()) return false;
  auto& list = k->second;
  // Walks from the back to find the latest entry for the key. If one key was added twice, with
  // handles 3 and then 7, the first call removes 7 and the next removes 3.
  for (auto e = list.rbegin(); e != list.rend(); ++e) {
    if (e->first != key) continue;
    UnlistenEvent(eventName, e->second);  // also drops the entry
    // The loop cannot go on after the removal: it erased from this list, and may have erased the
    // list itself, so the iterator is no longer valid.
    return true;
  }
  return false;
}

void AnimatorEventDispatcher::WaitEvent(const std::string& eventName, AnimatorEventCallback callback) {
  if (!Engine::Debug::Assert(static_cast<bool>(callback),
                             "AnimatorEventDispatcher.WaitEvent: callback is null"))
    return;
  // The listener has to know its own handle, which exists only once ListenEvent has returned. Both
  // share this cell, which is filled by the assignment below.
  auto handle = std::make_shared<AnimatorListenHandle>(0);
  Engine::Ref<AnimatorEventDispatcher> self(this);
  *handle = ListenEvent(eventName, [self, eventName, handle, callback = std::move(callback)](
                                       const std::string& param, const Engine::AnimatorStateInfo& info) {
    // Off the list before the call, so a dispatch of the same event from inside the
    // callback cannot call it a second time.
    if (auto* d = self.Get()) d->UnlistenEvent(eventName, *handle);
    callback(param, info);
  });
}

void AnimatorEventDispatcher::DispatchEvent(const std::string& eventName, const std::string& param,
                                            const Engine::AnimatorStateInfo& info) {
  auto it = events_.find(eventName);
  if (it == events_.end()) return;
  std::shared_ptr<Multicast> keep = it->second;
  keep->Invoke(param, info);
}

void AnimatorAction::TriggerAction(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) const {
  Engine::GameObject* go = animator.gameObject();
  if (!go) return;
  if (auto* d = go->GetComponent<AnimatorEventDispatcher>()) d->DispatchEvent(eventName, eventParam, info);
}

// Finds the dispatcher or adds one, so the calls that go through here, the unlistening ones
// included, leave a dispatcher on the object. Null comes back only for a null animator or one
// without a scene object.
AnimatorEventDispatcher* AnimatorExtensions::Dispatcher(Engine::Animator* animator) {
  if (Engine::IsNull(animator) || !animator->gameObject()) return nullptr;
  Engine::GameObject* go = animator->gameObject();
  if (auto* d = go->GetComponent<AnimatorEventDispatcher>()) return d;
  return go->AddComponent<AnimatorEventDispatcher>();
}

AnimatorListenHandle AnimatorExtensions::ListenEvent(Engine::Animator* animator, const std::string& eventName,
                                                     AnimatorEventCallback callback) {
  auto* d = Dispatcher(animator);
  // Without a dispatcher the callback is dropped and the handle is 0.
  return d ? d->ListenEvent(eventName, std::move(callback)) : 0;
}

void AnimatorExtensions::UnlistenEvent(Engine::Animator* animator, const std::string& eventName,
                                       AnimatorListenHandle handle) {
  if (auto* d = Dispatcher(animator)) d->UnlistenEvent(eventName, handle);
}

void AnimatorExtensions::WaitEvent(Engine::Animator* animator, const std::string& eventName,
                                   AnimatorEventCallback callback) {
  if (auto* d = Dispatcher(animator)) d->WaitEvent(eventName, std::move(callback));
}

void AnimatorExtensions::ListenEvent(Engine::Animator* animator, const std::string& eventName,
                                     AnimatorEventCallback callback, const void* key) {
  if (auto* d = Dispatcher(animator)) d->ListenEvent(eventName, std::move(callback), key);
}

bool AnimatorExtensions::UnlistenEvent(Engine::Animator* animator, const std::string& eventName,
                                       const void* key) {
  auto* d = Dispatcher(animator);
  return d && d->UnlistenEvent(eventName, key);
}

Engine::AnimationClipPtr AnimatorExtensions::GetAnimationClip(const Engine::Animator* animator,
                                                              const std::string& name) {
  if (Engine::IsNull(animator)) return nullptr;
  const auto& ctrl = animator->runtimeAnimatorController();
  if (!ctrl) return nullptr;
  // The override's answer is final: a name it cannot resolve does not fall through to the clip
  // list below.
  if (auto* over = dynamic_cast<const Engine::AnimatorOverrideController*>(ctrl.get())) return (*over)[name];
  for (const auto& clip : ctrl->animationClips())
    if (clip && clip->Name() == name) return clip;
  return nullptr;
}

}  // namespace Velmora
