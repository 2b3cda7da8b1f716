#pragma once
// The UI toolkit's events and the callback types their listeners have.
//
// A UI event is a multicast action (engine/core/Action.h) whose listeners are callbacks
// of one named type: a button's click takes a UIAction, a scroll rect's movement a
// UIAction_Engine_Vector2, and so on. Listeners run in the order they were added, with
// the action's rules for adding and removing during a call. A listener is removed by
// the token AddListener returned, by the (object, member) pair it was added with, or,
// when it was added under a key, by that key: RemoveListener(key) removes the last
// listener added under it, so adding one callback twice needs two removals.
// A copy of an event (a component copied by Instantiate) starts without listeners.
// Main thread only.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"

namespace Engine::Events {

using UIAction = Delegate<"Engine.Events.UIAction", void()>;
using UIAction_string = Delegate<"Engine.Events.UIAction_string", void(std::string)>;
using UIAction_Engine_Vector2 = Delegate<"Engine.Events.UIAction_Engine_Vector2", void(Vector2)>;
using UIAction_int = Delegate<"Engine.Events.UIAction_int", void(int)>;

template <class ListenerType, class... Args>
class BasicUIEvent : public Action<Args...> {
  using Base = Action<Args...>;

 public:
  using Listener = ListenerType;
  using Token = typename Base::Token;

  BasicUIEvent() = default;
  BasicUIEvent(const BasicUIEvent& other) : Base(other) {}
  BasicUIEvent& operator=(const BasicUIEvent& other) {
    Base::operator=(other);
    keyed_.clear();
    return *this;
  }
  BasicUIEvent(BasicUIEvent&&) noexcept = default;
  BasicUIEvent& operator=(BasicUIEvent&&) noexcept = default;

  // Adds `call`; an empty callback adds nothing and gives token 0.
  Token AddListener(Listener call) {
    if (!call) return 0;
    return Base::Add(std::function<void(Args...)>(std::move(call)));
  }
  // Adds `call` under `key` (any address that names the listener to its owner).
  void AddListener(Listener call, const void* key) {
    if (!call) return;
    const Token t = Base::Add(std::function<void(Args...)>(std::move(call)));
    if (key) keyed_.push_back({key, t});
  }
  void RemoveListener(Token token) {
    Base::Remove(token);
    std::erase_if(keyed_, [token](const Keyed& k) { return k.token == token; });
  }
  // Removes the last listener added under `key`; false when there is none.
  bool RemoveListener(const void* key) {
    for (std::size_t i = keyed_.size(); i-- > 0;) {
      if (keyed_[i].key != key) continue;
      const Token t = keyed_[i].token;
      keyed_.erase(keyed_.begin() + static_cast<std::ptrdiff_t>(i));
      Base::Remove(t);
      return true;
    }
    return false;
  }
  // Whether a listener added under `key` is still there.
  bool HasListener(const void* key) const {
    for (const Keyed& k : keyed_)
      if (k.key == key) return true;
    return false;
  }
  void RemoveAllListeners() {
    Base::Clear();
    keyed_.clear();
  }
  std::size_t ListenerCount() const { return Base::Count(); }

 private:
  struct Keyed {
    const void* key;
    Token token;
  };
  std::vector<Keyed> keyed_;
};

// The four event kinds of the toolkit, one per listener type.
using UIEvent = BasicUIEvent<UIAction>;
using UIEvent_string = BasicUIEvent<UIAction_string, std::string>;
using UIEvent_Engine_Vector2 = BasicUIEvent<UIAction_Engine_Vector2, Vector2>;
using UIEvent_int = BasicUIEvent<UIAction_int, int>;

}  // namespace Engine::Events
