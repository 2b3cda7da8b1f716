#pragma once
// How model camera data travels through the Lua stack: by value, so a script edits its
// own copy. Seen by the wrappers and by the callback factory (the brain's callback
// passes the data to Lua), with the brain's callback type.

#include "platform/lua/Stack.h"
#include "shell/camera/ModelCamera.h"

template <>
inline constexpr bool Lua::kIsValueRecord<Game::ModelCameraData> = true;

namespace Callbacks {
using System_Action_Game_ModelCameraData = Game::ModelCameraBrain::DataChanged;
}  // namespace Callbacks
