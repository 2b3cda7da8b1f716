// The model camera's fill choices.
#include "binding/glue/Glue.h"
#include "shell/camera/ModelCamera.h"

using Game::ModelCameraFill;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ModelCameraFillWrap,
  Lua::Enum<ModelCameraFill, "Game.ModelCameraFill",
    Lua::EnumValue<"DontFill", ModelCameraFill::DontFill>,
    Lua::EnumValue<"BasedOnWidth", ModelCameraFill::BasedOnWidth>,
    Lua::EnumValue<"BasedOnHeight", ModelCameraFill::BasedOnHeight>>)
// clang-format on
