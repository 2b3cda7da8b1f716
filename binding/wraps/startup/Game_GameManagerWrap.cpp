// The game manager as the scripts see it (quitting, the target arrow slot, typed as the
// arrow trail), through its singleton base.
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "shell/boot/GameManager.h"
#include "shell/world/TargetArrow.h"

using Game::GameManager;
using GameManagerSingleton = Game::ComponentSingleton<GameManager>;

// clang-format off
VELMORA_LUA_WRAPPER(Game_GameManagerWrap,
  Lua::Class<GameManager, GameManagerSingleton, "Game.GameManager",
    Lua::Fn<"StopGame", &GameManager::StopGame>,
    Lua::Var<"TargetArrow",
             +[](GameManager& g) { return dynamic_cast<Game::TargetArrow*>(g.TargetArrow.Get()); },
             +[](GameManager& g, Game::TargetArrow* a) { g.TargetArrow = a; }>>)
// clang-format on
