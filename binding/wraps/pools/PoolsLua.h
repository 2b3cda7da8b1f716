#pragma once
// The Lua forms of the pools' types: time-event entries travel to the scripts as copies.

#include "framework/schedule/TimeEvent.h"
#include "platform/lua/Stack.h"

template <>
inline constexpr bool Lua::kIsValueRecord<Game::TimeEvent::TimeEventData> = true;
