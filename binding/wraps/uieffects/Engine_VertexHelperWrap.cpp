// The UI vertex buffer a mesh step works on: made empty, filled with quads, read back.
#include "binding/glue/Glue.h"
#include "engine/ui/VertexHelper.h"

using Engine::VertexHelper;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_VertexHelperWrap,
  Lua::Class<VertexHelper, void, "Engine.VertexHelper",
    Lua::New<&Lua::Construct<VertexHelper>>,
    Lua::Fn<"Clear", &VertexHelper::Clear>,
    Lua::Fn<"AddQuad", +[](VertexHelper& vh, glm::vec2 min, glm::vec2 max, Engine::Color c) {
      vh.AddQuad(min, max, {0, 0}, {1, 1}, c);
    }>,
    Lua::Fn<"GetColor", +[](const VertexHelper& vh, int i) {
      return i >= 0 && i < vh.currentVertCount() ? vh.Vertex(i).color : Engine::Color();
    }>,
    Lua::Var<"currentVertCount", &VertexHelper::currentVertCount>>)
// clang-format on
