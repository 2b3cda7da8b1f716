#pragma once
// The engine's UI and camera callback types as the scripts see them, and the listener
// surface of the UI toolkit's events.
//
// A UI event (Engine::Events::BasicUIEvent) takes listeners of its own callback type:
// a Lua function or a callback value made by that type's constructor. Each listener
// added from Lua is keyed by its callback's event object, which every conversion of
// the same function (and self table) shares, so RemoveListener with the same function
// or value removes it again. A listener whose Lua state has closed does nothing.

#include <memory>
#include <utility>

#include "binding/glue/Glue.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvents.h"
#include "platform/lua/Lua.h"

namespace Lua {

namespace detail {

template <class E>
struct UIEventTraits;
template <class L, class... A>
struct UIEventTraits<Engine::Events::BasicUIEvent<L, A...>> {
  using Event = Engine::Events::BasicUIEvent<L, A...>;
  using Listener = L;
  static Listener Guarded(Listener fn, std::shared_ptr<CallbackEvent> ev) {
    return Listener([fn = std::move(fn), ev = std::move(ev)](A... args) {
      if (!ev->func.IsNone()) fn(args...);
    });
  }
  static void Invoke(Event& e, A... args) { e.Invoke(args...); }
};

template <class E, bool Add>
int ChangeListener(lua_State* L) {
  int r = Run(L, Add ? "AddListener" : "RemoveListener", [L]() -> int {
    using Tr = UIEventTraits<E>;
    const int n = lua_gettop(L);
    if (n != 2) {
      lua_pushfstring(L, "no overload for method takes '%d' arguments", n);
      return -1;
    }
    E* e = CheckSelf<E>(L);
    if (lua_isnil(L, 2)) return 0;
    CallbackValue<typename Tr::Listener> v = CallbackArgAt<typename Tr::Listener>(L, 2);
    const void* key = v.event.get();
    if constexpr (Add) {
      if (key)
        e->AddListener(Tr::Guarded(std::move(v.fn), std::move(v.event)), key);
      else
        e->AddListener(std::move(v.fn));  // made in C++: it stays until RemoveAllListeners
    } else {
      if (key) e->RemoveListener(key);
    }
    return 0;
  });
  return r >= 0 ? r : lua_error(L);
}

}  // namespace detail

// The listener surface of a UI event class: AddListener, RemoveListener,
// RemoveAllListeners and Invoke.
struct UIEventListeners {
  template <class T, FixedName Cls>
  static void Register(LuaState& s) {
    s.RegFunction("AddListener", &detail::ChangeListener<T, true>);
    s.RegFunction("RemoveListener", &detail::ChangeListener<T, false>);
    Fn<"RemoveAllListeners", &T::RemoveAllListeners>::template Register<T, Cls>(s);
    Fn<"Invoke", &detail::UIEventTraits<T>::Invoke>::template Register<T, Cls>(s);
  }
};

}  // namespace Lua
