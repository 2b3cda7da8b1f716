// A feature instance as the scripts see it (the Lua-function feature hands its own to
// the battle scripts).
#include "battle/skill/SkillAssetPlayer.h"
#include "battle/skill/SkillFeatureInst.h"
#include "binding/glue/Glue.h"

using Game::SkillFeatureInst;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SkillFeatureInstWrap,
  Lua::Class<SkillFeatureInst, void, "Game.SkillFeatureInst",
    Lua::Fn<"Start", &SkillFeatureInst::Start>,
    Lua::Fn<"Terminate", &SkillFeatureInst::Terminate>,
    Lua::Fn<"ThrowTrigger",
            +[](SkillFeatureInst& i, std::string key) { i.ThrowTrigger(key); },
            +[](SkillFeatureInst& i, std::string key, Game::SkillPlayParam* p) { i.ThrowTrigger(key, p); }>,
    Lua::Fn<"TriggerEnd", &SkillFeatureInst::TriggerEnd>,
    Lua::Fn<"Create", +[](Game::SkillFeature* f, int index) { return Lua::Owned<SkillFeatureInst>{SkillFeatureInst::Create(f, index).release()}; }>,
    Lua::Var<"player", &SkillFeatureInst::Player, &SkillFeatureInst::SetPlayer>,
    Lua::Var<"Index", &SkillFeatureInst::Index>>)
// clang-format on
