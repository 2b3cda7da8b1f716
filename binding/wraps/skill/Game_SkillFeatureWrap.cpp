// A skill feature, as the scripts receive it from ForeachFeature: its timing fields.
#include "battle/skill/SkillAsset.h"
#include "binding/glue/Glue.h"

using Game::SkillFeature;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SkillFeatureWrap,
  Lua::Class<SkillFeature, void, "Game.SkillFeature",
    Lua::Var<"TypeName", +[](SkillFeature& f) { return std::string(f.TypeName()); }>,
    Lua::Var<"TriggerPointKey", &SkillFeature::TriggerPointKey>,
    Lua::Var<"DelayTime", &SkillFeature::DelayTime>,
    Lua::Var<"HasEndTrigger", &SkillFeature::HasEndTrigger>,
    Lua::Var<"TriggerIfHit", &SkillFeature::TriggerIfHit>,
    Lua::Var<"EndTriggerPointKey", &SkillFeature::EndTriggerPointKey>,
    Lua::Var<"EndDelayTime", &SkillFeature::EndDelayTime>,
    Lua::Var<"HasThrowTriggerPoints", &SkillFeature::HasThrowTriggerPoints>,
    Lua::Var<"Inited", &SkillFeature::Inited>>)
// clang-format on
