// The scene manager's singleton base as the scripts see it.
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "shell/scene/SceneManager.h"

// clang-format off
VELMORA_LUA_WRAPPER(Game_ComponentSingleton_Game_SceneManagerWrap,
                    Lua::ComponentSingletonClass<Game::SceneManager, "Game.ComponentSingleton_Game_SceneManager">)
// clang-format on
