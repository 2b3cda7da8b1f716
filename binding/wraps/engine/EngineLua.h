#pragma once
// The Lua forms of the engine's value types that wrappers of several folders return:
// 4 x 4 matrices travel by value as "Engine.Matrix4x4" records. Materials, which the
// engine owns through shared pointers, travel as their objects: one a script hands
// back shares the ownership its owners hold (a material nobody owns that way is
// passed without ownership).

#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "platform/lua/Stack.h"

template <>
inline constexpr bool Lua::kIsValueRecord<Engine::Matrix4x4> = true;

template <>
struct Lua::Stack<std::shared_ptr<Engine::Material>> {
  using Ptr = std::shared_ptr<Engine::Material>;
  static Ptr Share(Engine::Material* m) {
    if (!m) return nullptr;
    if (Ptr owned = m->weak_from_this().lock()) return owned;
    return Ptr(Ptr(), m);
  }
  static bool Is(lua_State* L, int i) { return Stack<Engine::Material*>::Is(L, i); }
  static Ptr To(lua_State* L, int i) { return Share(Stack<Engine::Material*>::To(L, i)); }
  static Ptr Check(lua_State* L, int i) { return Share(Stack<Engine::Material*>::Check(L, i)); }
  static void Push(lua_State* L, const Ptr& v) { Stack<Engine::Material*>::Push(L, v.get()); }
};
