// Ground height for the scripts. Cast turns the component GameObject.GetComponent
// returns into the ground.
#include "binding/glue/Glue.h"
#include "shell/world/TerrainCollider.h"

using Game::TerrainCollider;

// clang-format off
VELMORA_LUA_WRAPPER(Game_TerrainColliderWrap,
  Lua::Class<TerrainCollider, Engine::Component, "Game.TerrainCollider",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<TerrainCollider*>(o); }>,
    Lua::Fn<"GetHeight", &TerrainCollider::GetHeight>,
    Lua::Fn<"SamplePos", &TerrainCollider::SamplePos>,
    Lua::Var<"ResamplePrecision", &TerrainCollider::ResamplePrecision>,
    Lua::Var<"SampleRange", &TerrainCollider::SampleRange>,
    Lua::Var<"EdgeMinPos", +[](TerrainCollider& t) { return t.EdgeMinPos(); }>,
    Lua::Var<"EdgeMaxPos", +[](TerrainCollider& t) { return t.EdgeMaxPos(); }>>)
// clang-format on
