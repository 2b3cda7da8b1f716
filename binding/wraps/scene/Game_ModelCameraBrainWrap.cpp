// The preview camera's framing: its key, its main resource and the scripts' callback.
#include "binding/callbacks/ModelCameraLua.h"
#include "binding/glue/Glue.h"

using Game::ModelCameraBrain;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ModelCameraBrainWrap,
  Lua::Class<ModelCameraBrain, Engine::Component, "Game.ModelCameraBrain",
    Lua::Fn<"GetData", &ModelCameraBrain::GetData>,
    Lua::Fn<"OnRelease", &ModelCameraBrain::OnRelease>,
    Lua::Var<"curMainResOffset", &ModelCameraBrain::curMainResOffset>,
    Lua::Var<"curMainResEularAngle", &ModelCameraBrain::curMainResEularAngle>,
    Lua::Var<"OnDataChanged", &ModelCameraBrain::OnDataChanged>,
    Lua::Var<"Key", &ModelCameraBrain::Key, &ModelCameraBrain::SetKey>,
    Lua::Var<"CurMainResPath", &ModelCameraBrain::CurMainResPath, &ModelCameraBrain::SetCurMainResPath>>)
// clang-format on
