// Arrow trails, as the scripts start and stop them.
#include "binding/glue/Glue.h"
#include "shell/world/TargetArrow.h"

using Game::TargetArrow;

// clang-format off
VELMORA_LUA_WRAPPER(Game_TargetArrowWrap,
  Lua::Class<TargetArrow, Engine::Component, "Game.TargetArrow",
    Lua::Fn<"BeginShow", &TargetArrow::BeginShow>,
    Lua::Fn<"Stop", &TargetArrow::Stop>>)
// clang-format on
