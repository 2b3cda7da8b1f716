// The model camera's adaption choices.
#include "binding/glue/Glue.h"
#include "shell/camera/ModelCamera.h"

using Game::ModelCameraAdaption;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ModelCameraAdaptionWrap,
  Lua::Enum<ModelCameraAdaption, "Game.ModelCameraAdaption",
    Lua::EnumValue<"Always", ModelCameraAdaption::Always>,
    Lua::EnumValue<"Once", ModelCameraAdaption::Once>,
    Lua::EnumValue<"Never", ModelCameraAdaption::Never>>)
// clang-format on
