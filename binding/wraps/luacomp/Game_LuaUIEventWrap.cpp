// UI event routing as the scripts see it: override functions, triggers, the receiver.
#include "binding/glue/Glue.h"
#include "shell/lua/LuaUIEvent.h"

using Game::LuaUIEvent;
using Game::LuaUIEventClick;

namespace {
using LuaUIEventTable = Lua::Class<LuaUIEvent, Engine::Component, "Game.LuaUIEvent",
    Lua::Fn<"Trigger", +[](LuaUIEvent& e) { return e.Trigger(); }>,
    Lua::Fn<"CallFuncTion", &LuaUIEvent::CallFuncTion>,
    Lua::Var<"OverrideFunc", &LuaUIEvent::OverrideFunc>>;
using LuaUIEventClickTable = Lua::Class<LuaUIEventClick, LuaUIEvent, "Game.LuaUIEventClick",
    Lua::Fn<"HandlePointerClick", +[](LuaUIEventClick& e, Engine::PointerEventData* data) {
      Engine::PointerEventData fresh(Engine::EventSystem::Current());
      e.HandlePointerClick(data ? *data : fresh);
    }>,
    Lua::Fn<"Trigger", +[](LuaUIEventClick& e) { return e.Trigger(); }>>;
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

VELMORA_LUA_WRAPPER(Game_LuaUIEvent_DataWrap,
  Lua::Class<LuaUIEvent::Data, void, "Game.LuaUIEvent.Data",
    Lua::New<&Lua::Construct<LuaUIEvent::Data>>,
    Lua::Var<"ReceiverTable", +[](LuaUIEvent::Data& d) { return d.ReceiverTable(); }>,
    Lua::Var<"ReceiverFunc", +[](LuaUIEvent::Data& d) { return d.ReceiverFunc(); }>>)

VELMORA_DECLARE_LUA_WRAP(Game_LuaUIEventClickWrap);
void Game_LuaUIEventClickWrap::Register(Lua::LuaState& L) {
  Lua::RegisterPushClass<LuaUIEventClick>();
  LuaUIEventClickTable::Register(L);
}
