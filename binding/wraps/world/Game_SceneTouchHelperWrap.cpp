// Scene touch for the scripts: the ray forms choose by argument count (two or three),
// and the point and the object come back after the result.
#include "binding/glue/Glue.h"
#include "shell/world/SceneTouchHelper.h"

using Engine::GameObject;
using Game::SceneTouchHelper;
using glm::vec3;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SceneTouchHelperWrap,
  Lua::StaticLib<"Game.SceneTouchHelper",
    Lua::Fn<"AddLayer", &SceneTouchHelper::AddLayer>,
    Lua::Fn<"RemoveLayer", &SceneTouchHelper::RemoveLayer>,
    Lua::Fn<"ClearLayer", &SceneTouchHelper::ClearLayer>,
    Lua::Fn<"resetLayerMask", &SceneTouchHelper::resetLayerMask>,
    Lua::Fn<"Raycast", Lua::Pick<bool(vec3&, GameObject*&)>(&SceneTouchHelper::Raycast),
                       Lua::Pick<bool(int, vec3&, GameObject*&)>(&SceneTouchHelper::Raycast)>,
    Lua::Fn<"RaycastPos", Lua::Pick<bool(vec3&, GameObject*&)>(&SceneTouchHelper::RaycastPos),
                          Lua::Pick<bool(const vec3&, vec3&, GameObject*&)>(&SceneTouchHelper::RaycastPos)>,
    Lua::Fn<"FindClosestEdge", Lua::Pick<bool(const vec3&)>(&SceneTouchHelper::FindClosestEdge)>,
    Lua::Fn<"NewObj", &SceneTouchHelper::NewObj>,
    Lua::Fn<"IsTouchOnUI", &SceneTouchHelper::IsTouchOnUI>,
    Lua::Fn<"IsTouching", &SceneTouchHelper::IsTouching>,
    Lua::Fn<"IsTouchUp", &SceneTouchHelper::IsTouchUp>,
    Lua::Var<"RayDistance", &SceneTouchHelper::RayDistance>,
    Lua::Var<"RayCamera", &SceneTouchHelper::RayCamera, &SceneTouchHelper::SetRayCamera>>)
// clang-format on
