// Render-texture lighting as the scripts switch it: light a shown model with the
// config's setting, and take those lights off again.
#include "binding/glue/Glue.h"
#include "render/effects/RenderTextureQuality.h"

using Game::RenderTextureQualityConfig;

// clang-format off
VELMORA_LUA_WRAPPER(Game_RenderTextureQualityConfigWrap,
  Lua::Class<RenderTextureQualityConfig, Engine::Component, "Game.RenderTextureQualityConfig",
    Lua::Fn<"SetupRendererMaterialProperty", &RenderTextureQualityConfig::SetupRendererMaterialProperty>,
    Lua::Fn<"CleanRendererMaterialProperty", &RenderTextureQualityConfig::CleanRendererMaterialProperty>>)
// clang-format on
