// Ground height for the scripts.
#include "binding/glue/Glue.h"
#include "shell/world/TerrainCollider.h"

using Game::TerrainCollider;

// clang-format off
VELMORA_LUA_WRAPPER(Game_TerrainColliderWrap,
  Lua::Class<TerrainCollider, Engine::Component, "Game.TerrainCollider",
    Lua::Fn<"GetHeight", &TerrainCollider::GetHeight>,
    Lua::Fn<"SamplePos", &TerrainCollider::SamplePos>,
    Lua::Var<"ResamplePrecision", &TerrainCollider::ResamplePrecision>,
    Lua::Var<"SampleRange", &TerrainCollider::SampleRange>,
    Lua::Var<"EdgeMinPos", +[](TerrainCollider& t) { return t.EdgeMinPos(); }>,
    Lua::Var<"EdgeMaxPos", +[](TerrainCollider& t) { return t.EdgeMaxPos(); }>>)
// clang-format on
