#pragma once
// A value handed to Lua without a fixed type: the values of UI event parameters and
// of a Lua component's editor data. Nil, a boolean, a number, a text, an engine object
// (a handle: a destroyed object reads as nil), or a Lua value held by reference (a
// table, a function, or whatever a Lua function returned).

#include <string>
#include <variant>

#include "engine/core/GameObject.h"
#include "platform/lua/Lua.h"

namespace Game {

struct LuaValue {
  std::variant<std::monostate, bool, int, double, std::string, Engine::Ref<Engine::Object>, Lua::LuaRef> v;

  LuaValue() = default;
  LuaValue(bool b) : v(b) {}                                          // NOLINT: values convert freely
  LuaValue(int i) : v(i) {}                                           // NOLINT
  LuaValue(double d) : v(d) {}                                        // NOLINT
  LuaValue(std::string s) : v(std::move(s)) {}                        // NOLINT
  LuaValue(const char* s) : v(std::string(s)) {}                      // NOLINT
  LuaValue(Engine::Object* o) : v(Engine::Ref<Engine::Object>(o)) {}  // NOLINT
  LuaValue(Lua::LuaRef r) : v(std::move(r)) {}                        // NOLINT

  bool IsNil() const;
  // "Boolean", "Int32", "Double", "String", the engine object's type, "LuaTable" or
  // "LuaFunction" (or "LuaValue"), "null".
  std::string TypeName() const;
  // A short text for logs.
  std::string ToString() const;
};

}  // namespace Game

namespace Lua {

// Engine objects go out under the class of what they are (scene object, transform,
// the component's own class when its wrapper has registered it).
void PushEngineObject(lua_State* L, Engine::Object* o);

template <>
struct Stack<Game::LuaValue> {
  static bool Is(lua_State*, int) { return true; }
  static Game::LuaValue To(lua_State* L, int i);
  static Game::LuaValue Check(lua_State* L, int i) { return To(L, i); }
  static void Push(lua_State* L, const Game::LuaValue& v);
};

// Engine objects whose C++ type is exactly T go out under the class of `As` (T itself,
// or a registered base), with the pointer adjusted to it.
using PushAdjust = void* (*)(Engine::Object*);
void RegisterPushClass(const std::type_info& type, const ClassInfo* cls, PushAdjust adjust);
template <class T, class As = T>
void RegisterPushClass() {
  RegisterPushClass(typeid(T), ClassOf<As>(),
                    [](Engine::Object* o) -> void* { return static_cast<As*>(dynamic_cast<T*>(o)); });
}

}  // namespace Lua
