// The effect quality levels a filter or an attacher is set to.
#include "battle/anim/EffectAttacher.h"
#include "binding/glue/Glue.h"

using Game::EffectLevelFilter;
using LevelType = EffectLevelFilter::LevelType;

// clang-format off
VELMORA_LUA_WRAPPER(Game_EffectLevelFilter_LevelTypeWrap,
  Lua::Enum<LevelType, "Game.EffectLevelFilter.LevelType",
    Lua::EnumValue<"None", LevelType::None>,
    Lua::EnumValue<"Low", LevelType::Low>,
    Lua::EnumValue<"Middle", LevelType::Middle>,
    Lua::EnumValue<"High", LevelType::High>,
    Lua::EnumValue<"AboveHigh", LevelType::AboveHigh>>)
// clang-format on
