#pragma once
// Records the system shares with the scripts: a box holds a share of the record (its
// `life` keeps the record's owner alive and reads as always alive) instead of a bare
// pointer that the record's owner could leave dangling. A script may keep one as long
// as it likes.
//
//   template <>
//   struct Stack<std::shared_ptr<Velmora::UserInfo>> : SharedRecordStack<Velmora::UserInfo> {};

#include <memory>

#include "platform/lua/Lua.h"

namespace Lua {

namespace detail {
// Marks boxes that hold a share of their record.
inline Engine::ObjectLife kSharedRecordLife{};
}  // namespace detail

template <class T>
struct SharedRecordStack {
  static ObjectBox* SharedBox(lua_State* L, int i) {
    ObjectBox* b = ToBox(L, i);
    return (b && b->cls == ClassOf<T>() && b->life.get() == &detail::kSharedRecordLife) ? b : nullptr;
  }
  static bool Is(lua_State* L, int i) { return lua_isnil(L, i) || SharedBox(L, i) != nullptr; }
  static std::shared_ptr<T> To(lua_State* L, int i) {
    ObjectBox* b = SharedBox(L, i);
    return b ? std::shared_ptr<T>(b->life, static_cast<T*>(b->ptr)) : nullptr;
  }
  static std::shared_ptr<T> Check(lua_State* L, int i) {
    if (lua_isnil(L, i)) return nullptr;
    if (!SharedBox(L, i)) ThrowTypeError(L, i, ClassOf<T>()->Name());
    return To(L, i);
  }
  static void Push(lua_State* L, const std::shared_ptr<T>& v) {
    if (!v) {
      lua_pushnil(L);
      return;
    }
    PushNewBox(L, ClassOf<T>(), 0, nullptr);
    ObjectBox* b = ToBox(L, -1);
    b->ptr = v.get();
    b->life = std::shared_ptr<Engine::ObjectLife>(v, &detail::kSharedRecordLife);
  }
};

}  // namespace Lua
