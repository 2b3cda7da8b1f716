// A trigger key and its delay, as the scripts read them.
#include "battle/skill/SkillAsset.h"
#include "binding/glue/Glue.h"

using Game::SkillAnimTriggerData;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SkillAnimTriggerDataWrap,
  Lua::Class<SkillAnimTriggerData, void, "Game.SkillAnimTriggerData",
    Lua::Var<"eventName", &SkillAnimTriggerData::eventName>,
    Lua::Var<"delayTime", &SkillAnimTriggerData::delayTime>>)
// clang-format on
