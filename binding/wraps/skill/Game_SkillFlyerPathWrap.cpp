// A flyer's path record as the scripts see it: they install UpdatePathDel and report
// hit points and the end.
#include "battle/skill/SkillFlyerPath.h"
#include "binding/callbacks/CommonCallbacks.h"
#include "binding/glue/Glue.h"

using Game::SkillFlyerPath;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SkillFlyerPathWrap,
  Lua::Class<SkillFlyerPath, void, "Game.SkillFlyerPath",
    Lua::Fn<"OnHitPoint", &SkillFlyerPath::OnHitPoint>,
    Lua::Fn<"OnEnd", &SkillFlyerPath::OnEnd>,
    Lua::Fn<"Stop", &SkillFlyerPath::Stop>,
    Lua::New<&Lua::Construct<SkillFlyerPath>>,
    Lua::Var<"PathTypeKey", &SkillFlyerPath::PathTypeKey>,
    Lua::Var<"SpeedScale", &SkillFlyerPath::SpeedScale>,
    Lua::Var<"PathParams", &SkillFlyerPath::PathParams>,
    Lua::Var<"Tran", &SkillFlyerPath::Tran>,
    Lua::Var<"UpdatePathDel", &SkillFlyerPath::GetUpdatePathDel, &SkillFlyerPath::SetUpdatePathDel>>)
// clang-format on
