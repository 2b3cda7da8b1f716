// The engine's log severities, as log callbacks receive them.
#include "binding/glue/Glue.h"
#include "engine/core/Debug.h"

using Engine::LogType;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_LogTypeWrap,
  Lua::Enum<LogType, "Engine.LogType",
    Lua::EnumValue<"Log", LogType::Log>,
    Lua::EnumValue<"Warning", LogType::Warning>,
    Lua::EnumValue<"Error", LogType::Error>,
    Lua::EnumValue<"Assert", LogType::Assert>,
    Lua::EnumValue<"Exception", LogType::Exception>>)
// clang-format on
