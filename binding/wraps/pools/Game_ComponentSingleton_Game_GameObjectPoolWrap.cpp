// The GameObjectPool's singleton base as the scripts see it: `Singleton` and `IsExisted`.
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "framework/pools/GameObjectPool.h"

using Game::GameObjectPool;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ComponentSingleton_Game_GameObjectPoolWrap, Lua::ComponentSingletonClass<GameObjectPool, "Game.ComponentSingleton_Game_GameObjectPool">)
// clang-format on
