// Scene switching as the scripts see it: the scene table lookup, LoadScene, the tag
// helpers, the cache defaults, the level events and the main camera.
#include "binding/glue/Glue.h"
#include "shell/scene/SceneManager.h"

using Game::SceneManager;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SceneManagerWrap,
  Lua::Class<SceneManager, Game::ComponentSingleton<SceneManager>, "Game.SceneManager",
    Lua::Fn<"GetSceneResData", &SceneManager::GetSceneResData>,
    Lua::Fn<"LoadScene", &SceneManager::LoadScene>,
    Lua::Fn<"FindGameObjectWithTag", &SceneManager::FindGameObjectWithTag>,
    Lua::Fn<"SetLevelTagRendererEnabled", &SceneManager::SetLevelTagRendererEnabled>,
    Lua::Var<"DefaultLevelCacheTime", &SceneManager::DefaultLevelCacheTime>,
    Lua::Var<"DefaultCacheCountType", &SceneManager::DefaultCacheCountType>,
    Lua::Var<"OnLevelLoaded", &SceneManager::OnLevelLoaded>,
    Lua::Var<"OnLevelUnloaded", &SceneManager::OnLevelUnloaded>,
    Lua::Var<"CurrentScene", &SceneManager::CurrentScene>,
    Lua::Var<"MainCamera", &SceneManager::MainCamera>>)
// clang-format on
