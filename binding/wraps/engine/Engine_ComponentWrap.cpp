// Components as the scripts see them: their object and whether they are enabled.
#include "binding/glue/Glue.h"
#include "engine/core/GameObject.h"

using Engine::Component;
using Engine::Object;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_ComponentWrap,
  Lua::Class<Component, Object, "Engine.Component",
    Lua::Var<"gameObject", &Component::gameObject>,
    Lua::Var<"enabled", &Component::Enabled, &Component::SetEnabled>>)
// clang-format on
