// The handle of one effect: its player once started, and the stop asked before.
#include "binding/glue/Glue.h"
#include "binding/wraps/audio/AudioLua.h"

using AudioLua::Handle;

// clang-format off
VELMORA_LUA_WRAPPER(Game_AudioManager_AudioManagerHandleWrap,
  Lua::Class<Handle, void, "Game.AudioManager.AudioManagerHandle",
    Lua::Fn<"StopEffect", &Handle::StopEffect>,
    Lua::New<&Lua::Construct<Handle>>,
    Lua::Var<"AP", &Handle::AP>,
    Lua::Var<"IsStop", &Handle::IsStop>>)
// clang-format on
