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

// Whether a box the script owns (made by a class's "New") also reads as the record: borrowed
// as a share that owns nothing, or refused as the wrong type.
enum class ScriptOwnedBoxes { Refused, Borrowed };

template <class T, ScriptOwnedBoxes kScriptOwned = ScriptOwnedBoxes::Refused>
struct SharedRecordStack {
  static ObjectBox* SharedBox(lua_State* L, int i) {
    ObjectBox* b = ToBox(L, i);
    if (!b || b->cls != ClassOf<T>()) return nullptr;
    if (b->life.get() == &detail::kSharedRecordLife) return b;
    return kScriptOwned == ScriptOwnedBoxes::Borrowed ? b : nullptr;
  }
  static bool Is(lua_State* L, int i) { return lua_isnil(L, i) || SharedBox(L, i) != nullptr; }
  static std::shared_ptr<T> To(lua_State* L, int i) {
    ObjectBox* b = SharedBox(L, i);
    if (!b || !b->ptr) return nullptr;
    auto* p = static_cast<T*>(b->ptr);
    if (b->life.get() == &detail::kSharedRecordLife) return std::shared_ptr<T>(b->life, p);
    return std::shared_ptr<T>(std::shared_ptr<T>(), p);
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
