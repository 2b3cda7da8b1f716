// The flyer feature's instance as the scripts see it: how many flyers it launched, and
// ending it early.
#include "battle/skill/SkillFeatureFlyerInst.h"
#include "binding/glue/Glue.h"

using Game::SkillFeatureFlyerInst;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SkillFeatureFlyerInstWrap,
  Lua::Class<SkillFeatureFlyerInst, Game::SkillFeatureInst, "Game.SkillFeatureFlyerInst",
    Lua::Fn<"Terminate", &SkillFeatureFlyerInst::Terminate>,
    Lua::Var<"TotalFlyerCount", &SkillFeatureFlyerInst::TotalFlyerCount>>)
// clang-format on
