// UI event routing as the scripts see it: override functions and triggers.
#include "binding/glue/Glue.h"
#include "shell/lua/LuaUIEvent.h"

using Game::LuaUIEvent;

namespace {
using LuaUIEventTable = Lua::Class<LuaUIEvent, Engine::Component, "Game.LuaUIEvent",
                                   Lua::Fn<"Trigger", +[](LuaUIEvent& e) { return e.Trigger(); }>,
                                   Lua::Fn<"CallFuncTion", &LuaUIEvent::CallFuncTion>,
                                   Lua::Var<"OverrideFunc", &LuaUIEvent::OverrideFunc>>;
}  // namespace

VELMORA_DECLARE_LUA_WRAP(Game_LuaUIEventWrap);
void Game_LuaUIEventWrap::Register(Lua::LuaState& L) {
  Lua::RegisterPushClass<LuaUIEvent>();
  // The other kinds have no class of their own: they go out as LuaUIEvent.
  Lua::RegisterPushClass<Game::LuaUIEventPressDown, LuaUIEvent>();
  Lua::RegisterPushClass<Game::LuaUIEventPressUp, LuaUIEvent>();
  Lua::RegisterPushClass<Game::LuaUIEventPointerEnter, LuaUIEvent>();
  Lua::RegisterPushClass<Game::LuaUIEventPointerExit, LuaUIEvent>();
  Lua::RegisterPushClass<Game::LuaUIEventBeginDrag, LuaUIEvent>();
  Lua::RegisterPushClass<Game::LuaUIEventDrag, LuaUIEvent>();
  Lua::RegisterPushClass<Game::LuaUIEventEndDrag, LuaUIEvent>();
  Lua::RegisterPushClass<Game::LuaUIEventDrop, LuaUIEvent>();
  Lua::RegisterPushClass<Game::LuaUIEventToggle, LuaUIEvent>();
  LuaUIEventTable::Register(L);
}
