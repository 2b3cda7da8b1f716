// The game manager as the scripts see it (quitting, the target arrow slot), through its
// singleton base, and the options the client was started with.
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "shell/scene/ClientOptions.h"
#include "shell/scene/GameManager.h"

using Game::GameManager;
using GameManagerSingleton = Game::ComponentSingleton<GameManager>;

VELMORA_LUA_WRAPPER(Game_ComponentSingleton_Game_GameManagerWrap, Lua::ComponentSingletonClass<GameManager, "Game.ComponentSingleton_Game_GameManager">)

VELMORA_LUA_WRAPPER(Game_GameManagerWrap,
  Lua::Class<GameManager, GameManagerSingleton, "Game.GameManager",
    Lua::Fn<"StopGame", &GameManager::StopGame>,
    Lua::Var<"TargetArrow", &GameManager::TargetArrow>>)

VELMORA_LUA_WRAPPER(Game_ClientOptionsWrap,
  Lua::StaticLib<"Game.ClientOptions",
    Lua::Fn<"Get", +[](const std::string& key) { return Game::ClientOptions::Get(key); }>,
    Lua::Fn<"Has", +[](const std::string& key) { return Game::ClientOptions::Has(key); }>>)
