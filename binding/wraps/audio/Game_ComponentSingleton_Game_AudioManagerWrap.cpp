// The audio front end's singleton base as the scripts see it: `Singleton` and `IsExisted`.
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "device/audio/GameAudioManager.h"

using Game::AudioManager;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ComponentSingleton_Game_AudioManagerWrap, Lua::ComponentSingletonClass<AudioManager, "Game.ComponentSingleton_Game_AudioManager">)
// clang-format on
