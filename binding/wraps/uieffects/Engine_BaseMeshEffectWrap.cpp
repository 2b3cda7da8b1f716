// The toolkit's mesh-effect base: its mesh step run at once on a mesh.
#include "binding/glue/Glue.h"
#include "engine/render/Mesh.h"
#include "engine/ui/BaseMeshEffect.h"

using Engine::BaseMeshEffect;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_BaseMeshEffectWrap,
  Lua::Class<BaseMeshEffect, Engine::Component, "Engine.BaseMeshEffect",
    Lua::Fn<"ApplyMeshEffect", +[](BaseMeshEffect& e, Engine::Mesh* mesh) { if (mesh) e.ModifyMesh(*mesh); }>>)
// clang-format on
