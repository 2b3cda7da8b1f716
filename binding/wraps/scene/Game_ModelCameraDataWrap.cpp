// How a preview camera frames one model.
#include "binding/callbacks/ModelCameraLua.h"
#include "binding/glue/Glue.h"

using Game::ModelCameraData;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ModelCameraDataWrap,
  Lua::Class<ModelCameraData, void, "Game.ModelCameraData",
    Lua::Fn<"GetResOffset", &ModelCameraData::GetResOffset>,
    Lua::Fn<"GetEularAngle", &ModelCameraData::GetEularAngle>,
    Lua::New<&Lua::Construct<ModelCameraData>>,
    Lua::Var<"offset", &ModelCameraData::offset>,
    Lua::Var<"anchor", &ModelCameraData::anchor>,
    Lua::Var<"interactable", &ModelCameraData::interactable>,
    Lua::Var<"adaption", &ModelCameraData::adaption>,
    Lua::Var<"fill", &ModelCameraData::fill>,
    Lua::Var<"rotationEularAngle", &ModelCameraData::rotationEularAngle>>)
// clang-format on
