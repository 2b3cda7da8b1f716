// The vertical triangle gradient as the scripts see it: its two colours, and its mesh
// step run at once on a mesh or a UI vertex buffer.
#include "binding/glue/Glue.h"
#include "engine/render/Mesh.h"
#include "engine/ui/VertexHelper.h"
#include "ui/effects/UIGradients.h"

using Game::UIGraphicGradient;

// clang-format off
VELMORA_LUA_WRAPPER(Game_UIGraphicGradientWrap,
  Lua::Class<UIGraphicGradient, Engine::BaseMeshEffect, "Game.UIGraphicGradient",
    Lua::Fn<"ApplyMeshEffect",
            +[](UIGraphicGradient& g, Engine::Mesh* mesh) { if (mesh) g.ModifyMesh(*mesh); },
            +[](UIGraphicGradient& g, Engine::VertexHelper* vh) { if (vh) g.ModifyMesh(*vh); }>,
    Lua::Var<"topColor", &UIGraphicGradient::topColor, &UIGraphicGradient::SetTopColor>,
    Lua::Var<"buttomColor", &UIGraphicGradient::buttomColor, &UIGraphicGradient::SetButtomColor>>)
// clang-format on
