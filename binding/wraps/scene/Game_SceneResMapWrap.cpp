// The scene table as the scripts see it.
#include "binding/glue/Glue.h"
#include "shell/scene/SceneResMap.h"

using Game::SceneResMap;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SceneResMapWrap,
  Lua::Class<SceneResMap, Engine::Object, "Game.SceneResMap",
    Lua::Fn<"GetData", &SceneResMap::GetData>,
    Lua::New<&Lua::Construct<SceneResMap>>>)
// clang-format on
