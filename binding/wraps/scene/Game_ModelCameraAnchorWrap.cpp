// The model camera's anchor choices.
#include "binding/glue/Glue.h"
#include "shell/camera/ModelCamera.h"

using Game::ModelCameraAnchor;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ModelCameraAnchorWrap,
  Lua::Enum<ModelCameraAnchor, "Game.ModelCameraAnchor",
    Lua::EnumValue<"Top", ModelCameraAnchor::Top>,
    Lua::EnumValue<"Center", ModelCameraAnchor::Center>,
    Lua::EnumValue<"Bottom", ModelCameraAnchor::Bottom>>)
// clang-format on
