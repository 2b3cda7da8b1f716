// Bit operations for the scripts.
#include "binding/glue/Glue.h"
#include "framework/core/Biter.h"

using Game::Biter;

// clang-format off
VELMORA_LUA_WRAPPER(Game_BiterWrap,
  Lua::StaticLib<"Game.Biter",
    Lua::Fn<"_and", &Biter::_and>,
    Lua::Fn<"_or", &Biter::_or>,
    Lua::Fn<"_not", &Biter::_not>,
    Lua::Fn<"_xor", &Biter::_xor>,
    Lua::Fn<"_rshift", &Biter::_rshift>,
    Lua::Fn<"_lshift", &Biter::_lshift>>)
// clang-format on
