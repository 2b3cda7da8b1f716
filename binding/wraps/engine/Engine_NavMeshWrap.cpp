// The navigation mesh as the scripts see it: its pre-update hook (nil removes it) and the
// constructor of the hook's callback type.
#include "binding/callbacks/DelegateFactory.h"
#include "binding/callbacks/EngineMediaCallbacks.h"
#include "binding/glue/Glue.h"

using Engine::NavMesh;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_NavMeshWrap,
  Lua::Class<NavMesh, void, "Engine.NavMesh",
    Lua::Var<"AllAreas", +[] { return NavMesh::AllAreas; }>,
    Lua::Var<"onPreUpdate", &NavMesh::onPreUpdate>,
    Lua::CallbackConstructor<"PreUpdateHook", NavMesh::PreUpdateHook>>)
// clang-format on
