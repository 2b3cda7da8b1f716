// The ParloAgent's singleton base as the scripts see it: `Singleton` and `IsExisted`.
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "device/voice/ParloAgent.h"

using Game::ParloAgent;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ComponentSingleton_Game_ParloAgentWrap, Lua::ComponentSingletonClass<ParloAgent, "Game.ComponentSingleton_Game_ParloAgent">)
// clang-format on
