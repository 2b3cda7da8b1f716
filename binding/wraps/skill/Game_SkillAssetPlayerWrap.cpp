// The skill player as the scripts see it. OnTriggerPoint picks its form by the argument
// count: the trigger-point form first with one or three arguments, the key form first
// with two; omitted instance and parameter are nil.
#include "battle/skill/SkillAssetPlayer.h"
#include "binding/callbacks/SkillCallbacks.h"
#include "binding/glue/Glue.h"

using Game::SkillAssetPlayer;
using Game::SkillAssetTriggerPoint;
using Game::SkillFeatureInst;
using Game::SkillPlayParam;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SkillAssetPlayerWrap,
  Lua::Class<SkillAssetPlayer, Engine::Component, "Game.SkillAssetPlayer",
    Lua::Fn<"GetOrCreate", &SkillAssetPlayer::GetOrCreate>,
    Lua::Fn<"Play", &SkillAssetPlayer::Play>,
    Lua::Fn<"ForeachTriggerPoint", +[](SkillAssetPlayer& p, Callbacks::System_Action_Game_SkillAssetTriggerPoint f) {
      if (f) p.ForeachTriggerPoint([&f](const SkillAssetTriggerPoint& t) { f(const_cast<SkillAssetTriggerPoint*>(&t)); });
    }>,
    Lua::Fn<"Stop", &SkillAssetPlayer::Stop>,
    Lua::Fn<"OnTriggerPoint",
            +[](SkillAssetPlayer& p, SkillAssetTriggerPoint* t) { p.OnTriggerPoint(t); },
            +[](SkillAssetPlayer& p, std::string key) { p.OnTriggerPoint(key); },
            +[](SkillAssetPlayer& p, std::string key, SkillFeatureInst* s) { p.OnTriggerPoint(key, s); },
            +[](SkillAssetPlayer& p, SkillAssetTriggerPoint* t, SkillFeatureInst* s) { p.OnTriggerPoint(t, s); },
            +[](SkillAssetPlayer& p, SkillAssetTriggerPoint* t, SkillFeatureInst* s, SkillPlayParam* o) { p.OnTriggerPoint(t, s, o); },
            +[](SkillAssetPlayer& p, std::string key, SkillFeatureInst* s, SkillPlayParam* o) { p.OnTriggerPoint(key, s, o); }>,
    Lua::Var<"IsPlaying", &SkillAssetPlayer::IsPlaying>>)
// clang-format on
