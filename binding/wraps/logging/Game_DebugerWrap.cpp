// Console logging for the scripts, and script errors with the Lua stack trace.
#include "binding/glue/Glue.h"
#include "engine/core/Object.h"
#include "framework/logging/Debuger.h"

using Game::Debuger;

// clang-format off
VELMORA_LUA_WRAPPER(Game_DebugerWrap,
  Lua::StaticLib<"Game.Debuger",
    Lua::Fn<"Log", &Debuger::Log>,
    Lua::Fn<"LogError", &Debuger::LogError>,
    Lua::Fn<"LuaLogError",
            Lua::Pick<void(const std::string&)>(&Debuger::LuaLogError),
            Lua::Pick<void(const std::string&, const Engine::Object*)>(&Debuger::LuaLogError)>>)
// clang-format on
