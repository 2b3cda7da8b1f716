// Box colliders as the scripts see them.
#include "binding/glue/Glue.h"
#include "engine/physics/Physics.h"

using Engine::BoxCollider;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_BoxColliderWrap,
  Lua::Class<BoxCollider, Engine::Component, "Engine.BoxCollider",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<BoxCollider*>(o); }>,
    Lua::Var<"isTrigger", &BoxCollider::IsTrigger, &BoxCollider::SetIsTrigger>,
    Lua::Var<"center", &BoxCollider::Center, &BoxCollider::SetCenter>,
    Lua::Var<"size", &BoxCollider::Size, &BoxCollider::SetSize>>)
// clang-format on
