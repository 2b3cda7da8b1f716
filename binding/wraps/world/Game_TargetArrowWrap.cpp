// Arrow trails, as the scripts start and stop them. Cast turns the component
// GameObject.GetComponent returns into the trail.
#include "binding/glue/Glue.h"
#include "shell/world/TargetArrow.h"

using Game::TargetArrow;

// clang-format off
VELMORA_LUA_WRAPPER(Game_TargetArrowWrap,
  Lua::Class<TargetArrow, Engine::Component, "Game.TargetArrow",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<TargetArrow*>(o); }>,
    Lua::Fn<"BeginShow", &TargetArrow::BeginShow>,
    Lua::Fn<"Stop", &TargetArrow::Stop>>)
// clang-format on
