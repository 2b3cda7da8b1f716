// Rigid bodies as the scripts see them.
#include "binding/glue/Glue.h"
#include "engine/physics/Physics.h"

using Engine::Rigidbody;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_RigidbodyWrap,
  Lua::Class<Rigidbody, Engine::Component, "Engine.Rigidbody",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<Rigidbody*>(o); }>,
    Lua::Fn<"MovePosition", &Rigidbody::MovePosition>,
    Lua::Var<"velocity", &Rigidbody::Velocity, &Rigidbody::SetVelocity>,
    Lua::Var<"isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic>,
    Lua::Var<"useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity>,
    Lua::Var<"mass", &Rigidbody::Mass, &Rigidbody::SetMass>>)
// clang-format on
