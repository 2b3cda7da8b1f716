// Click events as the scripts see them: a click handed in by a script, and the trigger.
#include "binding/glue/Glue.h"
#include "shell/lua/LuaUIEvent.h"

using Game::LuaUIEvent;
using Game::LuaUIEventClick;

namespace {
using LuaUIEventClickTable =
    Lua::Class<LuaUIEventClick, LuaUIEvent, "Game.LuaUIEventClick",
               Lua::Fn<"HandlePointerClick",
                       +[](LuaUIEventClick& e, Engine::PointerEventData* data) {
                         Engine::PointerEventData fresh(Engine::EventSystem::Current());
                         e.HandlePointerClick(data ? *data : fresh);
                       }>,
               Lua::Fn<"Trigger", +[](LuaUIEventClick& e) { return e.Trigger(); }>>;
}  // namespace

VELMORA_DECLARE_LUA_WRAP(Game_LuaUIEventClickWrap);
void Game_LuaUIEventClickWrap::Register(Lua::LuaState& L) {
  Lua::RegisterPushClass<LuaUIEventClick>();
  LuaUIEventClickTable::Register(L);
}
