// Effect level filtering as the scripts see it.
#include "battle/anim/EffectAttacher.h"
#include "binding/glue/Glue.h"

using Game::EffectLevelFilter;

// clang-format off
VELMORA_LUA_WRAPPER(Game_EffectLevelFilterWrap,
  Lua::Class<EffectLevelFilter, Engine::Component, "Game.EffectLevelFilter",
    Lua::Fn<"RefreshAll", &EffectLevelFilter::RefreshAll>,
    Lua::Var<"Level", &EffectLevelFilter::Level, &EffectLevelFilter::SetLevel>,
    Lua::Var<"FixedLevel", &EffectLevelFilter::FixedLevel, &EffectLevelFilter::SetFixedLevel>>)
// clang-format on
