// Mesh renderers as the scripts see them: their first material and where they sort.
#include "binding/glue/Glue.h"
#include "binding/wraps/engine/EngineLua.h"
#include "engine/render/MeshRenderer.h"

using Engine::MeshRenderer;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_MeshRendererWrap,
  Lua::Class<MeshRenderer, Engine::Component, "Engine.MeshRenderer",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<MeshRenderer*>(o); }>,
    Lua::Var<"sharedMaterial", &MeshRenderer::sharedMaterial, &MeshRenderer::SetSharedMaterial>,
    Lua::Var<"sortingOrder", &MeshRenderer::SortingOrder, &MeshRenderer::SetSortingOrder>,
    Lua::Var<"sortingLayerID", &MeshRenderer::SortingLayerID, &MeshRenderer::SetSortingLayerID>>)
// clang-format on
