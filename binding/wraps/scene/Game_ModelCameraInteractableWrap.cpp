// The model camera's interactable choices.
#include "binding/glue/Glue.h"
#include "shell/camera/ModelCamera.h"

using Game::ModelCameraInteractable;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ModelCameraInteractableWrap,
  Lua::Enum<ModelCameraInteractable, "Game.ModelCameraInteractable",
    Lua::EnumValue<"DontChange", ModelCameraInteractable::DontChange>,
    Lua::EnumValue<"ForceTrue", ModelCameraInteractable::ForceTrue>,
    Lua::EnumValue<"ForceFalse", ModelCameraInteractable::ForceFalse>>)
// clang-format on
