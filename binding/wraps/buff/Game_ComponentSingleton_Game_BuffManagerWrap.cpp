// The BuffManager's singleton base as the scripts see it: `Singleton` and `IsExisted`.
#include "battle/buff/BuffManager.h"
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"

using Game::BuffManager;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ComponentSingleton_Game_BuffManagerWrap, Lua::ComponentSingletonClass<BuffManager, "Game.ComponentSingleton_Game_BuffManager">)
// clang-format on
