// The layers of a renderer's material stack.
#include "binding/glue/Glue.h"
#include "render/effects/RendererMaterial.h"

using Game::RendererMaterialLayer;

// clang-format off
VELMORA_LUA_WRAPPER(Game_RendererMaterialLayerWrap,
  Lua::Enum<RendererMaterialLayer, "Game.RendererMaterialLayer",
    Lua::EnumValue<"Base", RendererMaterialLayer::Base>,
    Lua::EnumValue<"Statue", RendererMaterialLayer::Statue>,
    Lua::EnumValue<"SkillMat", RendererMaterialLayer::SkillMat>,
    Lua::EnumValue<"XRay", RendererMaterialLayer::XRay>>)
// clang-format on
