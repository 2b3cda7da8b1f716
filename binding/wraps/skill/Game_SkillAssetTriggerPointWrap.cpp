// A skill's trigger point, as the scripts receive it from the visitors.
#include "battle/skill/SkillAsset.h"
#include "binding/glue/Glue.h"

using Game::SkillAssetTriggerPoint;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SkillAssetTriggerPointWrap,
  Lua::Class<SkillAssetTriggerPoint, void, "Game.SkillAssetTriggerPoint",
    Lua::Var<"Key", &SkillAssetTriggerPoint::Key, &SkillAssetTriggerPoint::SetKey>,
    Lua::Var<"Param1", &SkillAssetTriggerPoint::Param1, &SkillAssetTriggerPoint::SetParam1>,
    Lua::Var<"Param2", &SkillAssetTriggerPoint::Param2, &SkillAssetTriggerPoint::SetParam2>,
    Lua::Var<"PointType", +[](SkillAssetTriggerPoint& p) { return static_cast<int>(p.PointType()); }>,
    Lua::Var<"BeginPointKey", +[] { return SkillAssetTriggerPoint::BeginPointKey; }>,
    Lua::Var<"BeginPointKeyDescribe", +[] { return SkillAssetTriggerPoint::BeginPointKeyDescribe; }>>)
// clang-format on
