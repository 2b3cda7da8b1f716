// One time-event entry as the scripts see it (a copy).
#include "binding/glue/Glue.h"
#include "binding/wraps/pools/PoolsLua.h"
#include "framework/schedule/TimeEvent.h"

using Game::TimeEvent;
using TimeEventData = TimeEvent::TimeEventData;

// clang-format off
VELMORA_LUA_WRAPPER(Game_TimeEvent_TimeEventDataWrap,
  Lua::Class<TimeEventData, void, "Game.TimeEvent.TimeEventData",
    Lua::Var<"key", +[](TimeEventData& d) { return d.key; }>,
    Lua::Var<"time", +[](TimeEventData& d) { return d.time; }>,
    Lua::Var<"is_handle", +[](TimeEventData& d) { return d.is_handle; }>>)
// clang-format on
