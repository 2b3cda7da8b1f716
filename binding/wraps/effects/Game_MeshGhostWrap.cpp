// The after-image trail as the scripts drive it: set up, start and stop the trail, or
// take one ghost to place by hand. Cast turns the component GameObject.GetComponent
// returns into the trail.
#include "binding/glue/Glue.h"
#include "render/effects/MeshGhost.h"

using Game::MeshGhost;

// clang-format off
VELMORA_LUA_WRAPPER(Game_MeshGhostWrap,
  Lua::Class<MeshGhost, Engine::Component, "Game.MeshGhost",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<MeshGhost*>(o); }>,
    Lua::Fn<"Init", &MeshGhost::Init>,
    Lua::Fn<"Play", &MeshGhost::Play>,
    Lua::Fn<"Stop", &MeshGhost::Stop>,
    Lua::Fn<"Ghost", &MeshGhost::Ghost>,
    Lua::Var<"material", &MeshGhost::material>,
    Lua::Var<"attachParent", &MeshGhost::attachParent>,
    Lua::Var<"interval", &MeshGhost::interval>,
    Lua::Var<"duration", &MeshGhost::duration>>)
// clang-format on
