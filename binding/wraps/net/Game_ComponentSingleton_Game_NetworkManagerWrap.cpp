// The NetworkManager's singleton base as the scripts see it: `Singleton` and `IsExisted`.
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "shell/net/NetworkManager.h"

using Game::NetworkManager;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ComponentSingleton_Game_NetworkManagerWrap, Lua::ComponentSingletonClass<NetworkManager, "Game.ComponentSingleton_Game_NetworkManager">)
// clang-format on
