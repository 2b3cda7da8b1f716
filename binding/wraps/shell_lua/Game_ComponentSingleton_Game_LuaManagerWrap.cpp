// The LuaManager's singleton base as the scripts see it: `Singleton` and `IsExisted`.
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "shell/lua/LuaManager.h"

using Game::LuaManager;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ComponentSingleton_Game_LuaManagerWrap, Lua::ComponentSingletonClass<LuaManager, "Game.ComponentSingleton_Game_LuaManager">)
// clang-format on
