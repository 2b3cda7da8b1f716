#pragma once
// The Lua forms of the engine's value types that wrappers of several folders return:
// 4 x 4 matrices travel by value as "Engine.Matrix4x4" records.

#include "engine/core/Transform.h"
#include "platform/lua/Stack.h"

template <>
inline constexpr bool Lua::kIsValueRecord<Engine::Matrix4x4> = true;
