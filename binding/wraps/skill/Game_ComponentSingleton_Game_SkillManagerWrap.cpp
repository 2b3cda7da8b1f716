// The SkillManager's singleton base as the scripts see it: `Singleton` and `IsExisted`.
#include "battle/skill/SkillManager.h"
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"

using Game::SkillManager;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ComponentSingleton_Game_SkillManagerWrap, Lua::ComponentSingletonClass<SkillManager, "Game.ComponentSingleton_Game_SkillManager">)
// clang-format on
