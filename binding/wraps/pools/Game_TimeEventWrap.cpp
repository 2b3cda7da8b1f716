// The time-event component as the scripts see it: its handler and its entries.
#include "binding/callbacks/CommonCallbacks.h"
#include "binding/glue/Glue.h"
#include "binding/wraps/pools/PoolsLua.h"
#include "framework/schedule/TimeEvent.h"

using Game::TimeEvent;

// clang-format off
VELMORA_LUA_WRAPPER(Game_TimeEventWrap,
  Lua::Class<TimeEvent, Engine::Component, "Game.TimeEvent",
    Lua::Fn<"HasEvent", &TimeEvent::HasEvent>,
    Lua::Fn<"SetTimeEvent", +[](TimeEvent& t, Callbacks::System_Action_string_float f) {
      if (f) t.SetTimeEvent([f = std::move(f)](const std::string& key, float time) { f(key, time); });
      else t.SetTimeEvent(nullptr);
    }>,
    Lua::Var<"PlayedTime", &TimeEvent::PlayedTime>,
    Lua::Var<"TimeEventDatas", +[](TimeEvent& t) { return t.timeEventDatas; }>>)
// clang-format on
