// The game's extension forms as members of components: their object's active state.
// These add to the engine class's table; the class's own members come from its wrapper.
#include "binding/glue/Glue.h"
#include "framework/core/GameObjectExtensions.h"

using Engine::Component;
using Engine::Object;
using CX = Game::ComponentExtensions;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_ComponentExtensionsWrap,
  Lua::Class<Component, Object, "Engine.Component",
    Lua::Fn<"SetObjActive", &CX::SetObjActive>,
    Lua::Fn<"GetObjActive", &CX::GetObjActive>,
    Lua::Fn<"GetObjActiveInScene", &CX::GetObjActiveInScene>>)
// clang-format on
