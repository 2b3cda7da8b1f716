// A model's preview limits, read by the scripts.
#include "binding/glue/Glue.h"
#include "shell/camera/ModelCamera.h"

using Game::ModelCameraProperty;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ModelCameraPropertyWrap,
  Lua::Class<ModelCameraProperty, Engine::Component, "Game.ModelCameraProperty",
    Lua::Var<"locked", &ModelCameraProperty::locked>,
    Lua::Var<"boundMax", &ModelCameraProperty::boundMax>,
    Lua::Var<"boundMin", &ModelCameraProperty::boundMin>>)
// clang-format on
