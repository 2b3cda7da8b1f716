// Capsule colliders as the scripts see them.
#include "binding/glue/Glue.h"
#include "engine/physics/Physics.h"

using Engine::CapsuleCollider;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_CapsuleColliderWrap,
  Lua::Class<CapsuleCollider, Engine::Component, "Engine.CapsuleCollider",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<CapsuleCollider*>(o); }>,
    Lua::Var<"isTrigger", &CapsuleCollider::IsTrigger, &CapsuleCollider::SetIsTrigger>,
    Lua::Var<"center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter>,
    Lua::Var<"radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius>,
    Lua::Var<"height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight>,
    Lua::Var<"direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection>>)
// clang-format on
