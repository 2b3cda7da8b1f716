// The receiver of a UI event, as the scripts see it.
#include "binding/glue/Glue.h"
#include "shell/lua/LuaUIEvent.h"

using Game::LuaUIEvent;

// clang-format off
VELMORA_LUA_WRAPPER(Game_LuaUIEvent_DataWrap,
  Lua::Class<LuaUIEvent::Data, void, "Game.LuaUIEvent.Data",
    Lua::New<&Lua::Construct<LuaUIEvent::Data>>,
    Lua::Var<"ReceiverTable", +[](LuaUIEvent::Data& d) { return d.ReceiverTable(); }>,
    Lua::Var<"ReceiverFunc", +[](LuaUIEvent::Data& d) { return d.ReceiverFunc(); }>>)
// clang-format on
