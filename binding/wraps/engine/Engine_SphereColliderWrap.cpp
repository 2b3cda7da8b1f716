// Sphere colliders as the scripts see them.
#include "binding/glue/Glue.h"
#include "engine/physics/Physics.h"

using Engine::SphereCollider;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_SphereColliderWrap,
  Lua::Class<SphereCollider, Engine::Component, "Engine.SphereCollider",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<SphereCollider*>(o); }>,
    Lua::Var<"isTrigger", &SphereCollider::IsTrigger, &SphereCollider::SetIsTrigger>,
    Lua::Var<"center", &SphereCollider::Center, &SphereCollider::SetCenter>,
    Lua::Var<"radius", &SphereCollider::Radius, &SphereCollider::SetRadius>>)
// clang-format on
