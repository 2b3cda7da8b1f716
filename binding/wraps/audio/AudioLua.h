#pragma once
// How the sound classes travel through the Lua stack. Players and effect handles are
// shared: the front end keeps the handle its load completes, a script may keep either as
// long as it likes, so a box holds a share (its `life` keeps the object alive and reads
// as always alive) instead of a bare pointer. A handle a script makes itself ("New")
// stays a Lua-owned box; read back as a share it is borrowed, never owned.

#include <memory>

#include "binding/glue/SharedRecordStack.h"
#include "device/audio/GameAudioManager.h"
#include "platform/lua/Lua.h"

namespace AudioLua {
using Handle = Game::AudioManager::AudioManagerHandle;
}  // namespace AudioLua

namespace Lua {

template <>
struct Stack<std::shared_ptr<Velmora::IAudioPlayer>>
    : SharedRecordStack<Velmora::IAudioPlayer, ScriptOwnedBoxes::Borrowed> {};
template <>
struct Stack<std::shared_ptr<AudioLua::Handle>>
    : SharedRecordStack<AudioLua::Handle, ScriptOwnedBoxes::Borrowed> {};

}  // namespace Lua
