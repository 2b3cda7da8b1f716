// Meshes as the scripts read them: the vertex count and positions.
#include "binding/glue/Glue.h"
#include "engine/render/Mesh.h"

using Engine::Mesh;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_MeshWrap,
  Lua::Class<Mesh, Engine::Object, "Engine.Mesh",
    Lua::Var<"vertexCount", &Mesh::vertexCount>,
    Lua::Var<"vertices", +[](Mesh& m) { return m.vertices(); }>>)
// clang-format on
