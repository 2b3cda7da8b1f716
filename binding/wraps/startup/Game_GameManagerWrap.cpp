// The game manager as the scripts see it (quitting, the target arrow slot), through its
// singleton base.
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "shell/scene/GameManager.h"

using Game::GameManager;
using GameManagerSingleton = Game::ComponentSingleton<GameManager>;

// clang-format off
VELMORA_LUA_WRAPPER(Game_GameManagerWrap,
  Lua::Class<GameManager, GameManagerSingleton, "Game.GameManager",
    Lua::Fn<"StopGame", &GameManager::StopGame>,
    Lua::Var<"TargetArrow", &GameManager::TargetArrow>>)
// clang-format on
