// Mesh colliders as the scripts see them: the mesh they answer rays with (read-only: the
// mesh stays with its owners).
#include "binding/glue/Glue.h"
#include "engine/physics/mesh/MeshCollider.h"

using Engine::MeshCollider;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_MeshColliderWrap,
  Lua::Class<MeshCollider, Engine::Component, "Engine.MeshCollider",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<MeshCollider*>(o); }>,
    Lua::Var<"isTrigger", &MeshCollider::IsTrigger, &MeshCollider::SetIsTrigger>,
    Lua::Var<"sharedMesh", +[](MeshCollider& c) { return c.sharedMesh().get(); }>>)
// clang-format on
