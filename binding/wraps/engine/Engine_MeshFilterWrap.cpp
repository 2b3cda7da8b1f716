// Mesh filters as the scripts see them: the mesh they hold (read-only: the mesh stays
// with its owners). Cast turns the component GameObject.GetComponent returns into the
// filter.
#include "binding/glue/Glue.h"
#include "engine/render/Mesh.h"

using Engine::MeshFilter;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_MeshFilterWrap,
  Lua::Class<MeshFilter, Engine::Component, "Engine.MeshFilter",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<MeshFilter*>(o); }>,
    Lua::Var<"sharedMesh", +[](MeshFilter& f) { return f.sharedMesh().get(); }>>)
// clang-format on
