#pragma once
// Turns Lua functions (optionally with a self table passed first) into typed
// callbacks of the registered callback types (CallbackList.inc), one event object per
// function and self; and gives each type its Lua constructor. Until Init has run,
// every conversion fails with "Delegate {0} not register". Main thread only.

#include <cstddef>
#include <string>

#include "binding/glue/Glue.h"
#include "platform/lua/Lua.h"

class DelegateFactory {
 public:
  // Registers every callback type; may run again (it clears and refills).
  static void Init();
  static void Register();
  static std::size_t Count();

  template <class Fn>
  static Fn CreateDelegate(const Lua::LuaFunction& func) {
    return Create<Fn>(func, nullptr);
  }
  template <class Fn>
  static Fn CreateDelegate(const Lua::LuaFunction& func, const Lua::LuaTable& self) {
    return Create<Fn>(func, &self);
  }

  // The Lua constructor of callback type Fn: constructor(func [, self]).
  template <class Fn>
  static int Construct(lua_State* L);

 private:
  static int ArgumentError(lua_State* L, int pos, const char* expected);
  template <class Fn>
  static Fn Create(const Lua::LuaFunction& func, const Lua::LuaTable* self) {
    using S = Lua::Stack<Fn>;
    Lua::RequireRegistered(S::Type());
    if (func.IsNone() || !func.State()) return S::Empty();
    return S::Bind(Lua::EventFor(*func.State(), S::Type(), func, self));
  }
};

template <class Fn>
int DelegateFactory::Construct(lua_State* L) {
  using S = Lua::Stack<Fn>;
  const int n = lua_gettop(L);
  const int t1 = lua_type(L, 1);
  if (t1 != LUA_TFUNCTION && t1 != LUA_TNIL) return ArgumentError(L, 1, "function");
  if (n >= 2 && lua_type(L, 2) != LUA_TTABLE && lua_type(L, 2) != LUA_TNIL)
    return ArgumentError(L, 2, "table");
  int r = Lua::detail::Run(L, "constructor", [L, n]() -> int {
    typename S::Value v = S::Make(L, 1, n >= 2 ? 2 : 0);
    if (v.event) {
      S::PushValue(L, std::move(v));
      return 1;
    }
    // No function: the type's one shared empty callback, the same Lua value each time.
    void* key = const_cast<Fn*>(&S::Empty());
    lua_pushlightuserdata(L, key);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      S::PushValue(L, std::move(v));
      lua_pushlightuserdata(L, key);
      lua_pushvalue(L, -2);
      lua_rawset(L, LUA_REGISTRYINDEX);
    }
    return 1;
  });
  return r >= 0 ? r : lua_error(L);
}

namespace Lua {
// The constructor of callback type Fn in the class table of the class that declares
// it: the same function the module tree registers under the type's Lua name.
template <FixedName Name, class Fn>
using CallbackConstructor = RawFn<Name, &DelegateFactory::Construct<Fn>, true>;
}  // namespace Lua
