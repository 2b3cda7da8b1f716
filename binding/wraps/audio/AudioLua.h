#pragma once
// How the sound classes travel through the Lua stack. Players and effect handles are
// shared: the front end keeps the handle its load completes, a script may keep either as
// long as it likes, so a box holds a share (its `life` keeps the object alive and reads
// as always alive) instead of a bare pointer. A handle a script makes itself ("New")
// stays a Lua-owned box; read back as a share it is borrowed, never owned.

#include <memory>

#include "device/audio/GameAudioManager.h"
#include "platform/lua/Lua.h"

namespace AudioLua {
using Handle = Game::AudioManager::AudioManagerHandle;
// Marks boxes that hold a share of their object.
inline Engine::ObjectLife kSharedLife{};
}  // namespace AudioLua

namespace Lua {

template <class T>
struct AudioSharedStack {
  static ObjectBox* Box(lua_State* L, int i) {
    ObjectBox* b = ToBox(L, i);
    return (b && b->cls == ClassOf<T>()) ? b : nullptr;
  }
  static bool Is(lua_State* L, int i) { return lua_isnil(L, i) || Box(L, i) != nullptr; }
  static std::shared_ptr<T> To(lua_State* L, int i) {
    ObjectBox* b = Box(L, i);
    if (!b || !b->ptr) return nullptr;
    auto* p = static_cast<T*>(b->ptr);
    if (b->life.get() == &AudioLua::kSharedLife) return std::shared_ptr<T>(b->life, p);
    return std::shared_ptr<T>(std::shared_ptr<T>(), p);
  }
  static std::shared_ptr<T> Check(lua_State* L, int i) {
    if (lua_isnil(L, i)) return nullptr;
    if (!Box(L, i)) ThrowTypeError(L, i, ClassOf<T>()->Name());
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
    b->life = std::shared_ptr<Engine::ObjectLife>(v, &AudioLua::kSharedLife);
  }
};

template <>
struct Stack<std::shared_ptr<Velmora::IAudioPlayer>> : AudioSharedStack<Velmora::IAudioPlayer> {};
template <>
struct Stack<std::shared_ptr<AudioLua::Handle>> : AudioSharedStack<AudioLua::Handle> {};

}  // namespace Lua
