// The scene's render settings as the scripts read them: the ambient colour a quality
// tier set.
#include "binding/glue/Glue.h"
#include "engine/render/Light.h"

// clang-format off
VELMORA_LUA_WRAPPER(Engine_RenderSettingsWrap,
  Lua::StaticLib<"Engine.RenderSettings",
    Lua::Var<"ambientLight", &Engine::RenderSettings::ambientLight, &Engine::RenderSettings::SetAmbientLight>>)
// clang-format on
