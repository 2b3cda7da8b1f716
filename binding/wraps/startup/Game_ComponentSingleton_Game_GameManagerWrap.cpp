// The GameManager's singleton base as the scripts see it: `Singleton` and `IsExisted`.
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "shell/boot/GameManager.h"

using Game::GameManager;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ComponentSingleton_Game_GameManagerWrap, Lua::ComponentSingletonClass<GameManager, "Game.ComponentSingleton_Game_GameManager">)
// clang-format on
