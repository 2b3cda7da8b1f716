// Transforms as the scripts see them: the world and local position and the tree below.
#include "binding/glue/Glue.h"
#include "engine/core/Transform.h"

using Engine::Transform;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_TransformWrap,
  Lua::Class<Transform, Engine::Component, "Engine.Transform",
    Lua::Fn<"Find", &Transform::Find>,
    Lua::Fn<"GetChild", &Transform::GetChild>,
    Lua::Var<"position", &Transform::Position, &Transform::SetPosition>,
    Lua::Var<"localPosition", +[](Transform& t) { return t.LocalPosition(); }, &Transform::SetLocalPosition>,
    Lua::Var<"parent", &Transform::Parent, +[](Transform& t, Transform* p) { t.SetParent(p); }>,
    Lua::Var<"childCount", &Transform::ChildCount>>)
// clang-format on
