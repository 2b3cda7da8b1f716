#pragma once
// Named events raised by animator states, and the listeners that wait for them. The
// dispatcher lives on the animator's scene object; it is added when somebody first
// listens (AnimatorExtensions), never by the states themselves, so an event raised
// before anybody listened on that animator is simply lost. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"

namespace Velmora {

using AnimatorEventCallback =
    std::function<void(const std::string& param, const Engine::AnimatorStateInfo& info)>;
// Identifies one registered listener, for UnlistenEvent.
using AnimatorListenHandle = unsigned long long;

class AnimatorEventDispatcher final : public Engine::MonoBehaviour {
 public:
  AnimatorListenHandle ListenEvent(const std::string& eventName, AnimatorEventCallback callback);
  // Removes one listener; the name goes when its last listener does.
  void UnlistenEvent(const std::string& eventName, AnimatorListenHandle handle);
  // A listener known by the identity of its owner (a script's callback object, which
  // the listener keeps alive): UnlistenEvent with the same key removes the one added
  // last under it, as removing a callback from a callback list does. False when the
  // name has no listener under that key.
  AnimatorListenHandle ListenEvent(const std::string& eventName, AnimatorEventCallback callback,
                                   const void* key);
  bool UnlistenEvent(const std::string& eventName, const void* key);
  // Calls `callback` for the next dispatch of the event only.
  void WaitEvent(const std::string& eventName, AnimatorEventCallback callback);
  void DispatchEvent(const std::string& eventName, const std::string& param,
                     const Engine::AnimatorStateInfo& info);

  bool HasEvent(const std::string& eventName) const { return events_.count(eventName) != 0; }

 private:
  using Multicast = Engine::Action<const std::string&, const Engine::AnimatorStateInfo&>;
  // Shared so that a listener removing the last entry of a name during its own dispatch
  // does not free the list being walked.
  std::unordered_map<std::string, std::shared_ptr<Multicast>> events_;
  // Per name, the keyed listeners in the order they were added.
  std::unordered_map<std::string, std::vector<std::pair<const void*, AnimatorListenHandle>>> keyed_;
};

// An event a state behaviour raises: name and parameter as authored.
struct AnimatorAction {
  std::string eventName;
  std::string eventParam;
  const std::string& EventName() const { return eventName; }
  const std::string& EventParam() const { return eventParam; }
  void TriggerAction(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) const;
};

struct AnimatorExtensions {
  static AnimatorListenHandle ListenEvent(Engine::Animator* animator, const std::string& eventName,
                                          AnimatorEventCallback callback);
  static void UnlistenEvent(Engine::Animator* animator, const std::string& eventName,
                            AnimatorListenHandle handle);
  // Keyed forms (see AnimatorEventDispatcher).
  static void ListenEvent(Engine::Animator* animator, const std::string& eventName,
                          AnimatorEventCallback callback, const void* key);
  static bool UnlistenEvent(Engine::Animator* animator, const std::string& eventName, const void* key);
  static void WaitEvent(Engine::Animator* animator, const std::string& eventName,
                        AnimatorEventCallback callback);
  // The clip playing under `name`: through the override when the controller is one,
  // else the controller's first clip of that name; none without a controller.
  static Engine::AnimationClipPtr GetAnimationClip(const Engine::Animator* animator, const std::string& name);
  static AnimatorEventDispatcher* Dispatcher(Engine::Animator* animator);
};

}  // namespace Velmora
