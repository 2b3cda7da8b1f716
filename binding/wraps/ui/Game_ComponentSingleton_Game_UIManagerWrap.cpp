// The UIManager's singleton base as the scripts see it: `Singleton` and `IsExisted`.
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "ui/canvas/UIManager.h"

using Game::UIManager;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ComponentSingleton_Game_UIManagerWrap, Lua::ComponentSingletonClass<UIManager, "Game.ComponentSingleton_Game_UIManager">)
// clang-format on
