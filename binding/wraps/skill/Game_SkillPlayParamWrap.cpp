// Skill play parameters as the scripts make and read them; New without the origin
// passes -1 (the caster).
#include "battle/skill/SkillAssetPlayer.h"
#include "battle/skill/SkillPlayParam.h"
#include "binding/glue/Glue.h"

using Game::SkillPlayParam;

namespace {
// Both script constructors end here. The lists are taken by value so that they can be moved on
// into the new object.
Lua::Owned<SkillPlayParam> Make(int player, std::vector<int> targets, std::vector<int> struck, int origin) {
  // The raw pointer goes straight into Lua::Owned, which marks the object as the script side's to
  // release; nothing here keeps a second pointer to it.
  return {new SkillPlayParam(player, std::move(targets), std::move(struck), origin)};
}
// Serves the three-argument New: player 2 with targets {5} and an empty struck list becomes
// Make(2, {5}, {}, -1).
Lua::Owned<SkillPlayParam> MakeOwnOrigin(int player, std::vector<int> targets, std::vector<int> struck) {
  return Make(player, std::move(targets), std::move(struck), -1);
}
}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Game_SkillPlayParamWrap,
  Lua::Class<SkillPlayParam, void, "Game.SkillPlayParam",
    Lua::New<&MakeOwnOrigin, &Make>,
    Lua::Var<"anim", &SkillPlayParam::anim>,
    Lua::Var<"defaultAnimSpeed", &SkillPlayParam::defaultAnimSpeed>,
    Lua::Var<"Player", &SkillPlayParam::Player>,
    Lua::Var<"SkillId", &SkillPlayParam::SkillId>,
    Lua::Var<"IsIgnoreForceComplete", &SkillPlayParam::IsIgnoreForceComplete>,
    Lua::Var<"PlayerIdx", &SkillPlayParam::PlayerIdx>,
    Lua::Var<"OriginIdx", &SkillPlayParam::OriginIdx>,
    Lua::Var<"TargetIdxs", &SkillPlayParam::TargetIdxs>,
    Lua::Var<"BehiterIdx", &SkillPlayParam::BehiterIdx>>)
// clang-format on
