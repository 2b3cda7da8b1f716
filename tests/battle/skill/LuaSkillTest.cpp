// The skill classes as the battle scripts use them, through a real Lua host.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "battle/skill/SkillAssetJson.h"
#include "battle/skill/SkillAssetPlayer.h"
#include "battle/skill/SkillManager.h"
#include "engine/animation/Animator.h"
#include "framework/schedule/OrlithScheduler.h"
#include "framework/schedule/Scheduler.h"
#include "tests/shell/lua/LuaHostFixture.h"

namespace {

using Engine::World;
using ::testing::HasSubstr;

// Publishes a hero, its transform and a small skill as the Lua globals hero, heroTransform and
// skill. Lua receives plain pointers; the asset stays owned by the fixture and has to outlive the
// scripts that use it.
class LuaSkillTest : public Velmora::Testing::LuaHostFixture {
 protected:
  void SetUp() override {
    LuaHostFixture::SetUp();
    Velmora::Scheduler::Start();
    Orlith::Scheduler::Instance();
    manager = Engine::GameObject::Create("SkillManager")->AddComponent<Game::SkillManager>();
    actor = Engine::GameObject::Create("Hero");
    actor->AddComponent<Engine::Animator>();
    std::string error;
    // The first trigger point has no key, so its key is derived from param1, while the second
    // names its own. The one anim completes immediately, which lets the skill end within a few
    // frames.
    asset = Game::SkillAssetJson::Read(R"({"time": 0.5, "needSyncDir": true,
      "triggerPoints": [{"param1": "attack"}, {"key": "Hit"}],
      "anims": [{"animTriggerData": {"eventName": "begin"}, "completeImmediately": true, "hasThrowTriggerPoints": true,
                 "throwTriggerPoints": [{"key": "SkillFeatureAnimTriggered"}]}],
      "errorIgnore": 2})",
                                       error);
    ASSERT_TRUE(asset) << error;
    Lua::Stack<Engine::GameObject*>::Push(L(), actor);
    lua_setglobal(L(), "hero");
    Lua::Stack<Engine::Transform*>::Push(L(), actor->transform());
    lua_setglobal(L(), "heroTransform");
    Lua::Stack<Game::SkillAsset*>::Push(L(), asset.get());
    lua_setglobal(L(), "skill");
  }
  Game::SkillManager* manager = nullptr;
  Engine::GameObject* actor = nullptr;
  std::unique_ptr<Game::SkillAsset> asset;
};

TEST_F(LuaSkillTest, ScriptsPlayASkillAndHearItsPointsAndCompletion) {
  // The second Play comes while the first is still running and is refused. The Foreach calls write
  // to the same log as the completion callback, so the log also proves the order.
  Run(R"(
    log = {}
    Game.SkillManager.PlayCompleteDel = function(player) log[#log + 1] = "complete " .. tostring(player.IsPlaying) end
    local p = Game.SkillPlayParam.New(3, {4, 5}, {5})
    p.SkillId = 12
    origin, targets, struck = p.OriginIdx, #p.TargetIdxs, p.BehiterIdx[1]
    player = Game.SkillAssetPlayer.GetOrCreate(hero)
    played = player:Play(skill, p)
    again = player:Play(skill, p)
    skill:ForeachTriggerPoint(function(t) log[#log + 1] = t.Key end)
    skill:ForeachFeature(function(f, i) log[#log + 1] = f.TypeName .. i end)
    facts = {skill.Time, skill.NeedSyncDir, skill:IsErrorIgnore(33), skill.IsForceComplete}
  )");
  EXPECT_TRUE(Eval<bool>("played"));
  EXPECT_FALSE(Eval<bool>("again"));
  EXPECT_EQ(Eval<int>("origin"), 3);
  EXPECT_EQ(Eval<int>("targets"), 2);
  EXPECT_EQ(Eval<int>("struck"), 5);
  // Error 33 is tested by its low five bits: 33 & 31 is 1, and the mask 2 has bit 1 set, so it is
  // ignored.
  EXPECT_TRUE(Eval<bool>("facts[2] and facts[3] and not facts[4] and facts[1] == 0.5"));
  World::StepFrames(4, 0.25f);
  // The script's own visits are logged before a frame runs: the asset's points, then the anim's
  // throw point, then the feature with its zero-based index. Completion comes last, and IsPlaying
  // is already false inside that callback.
  EXPECT_EQ(Eval<std::string>("table.concat(log, ',')"),
            "Anim_attack_,Hit,SkillFeatureAnimTriggered,SkillFeatureAnim0,complete false");
  // Covers a nil parameter object and both the short and the full argument list of OnTriggerPoint
  // before stopping.
  Run("player:Play(skill, nil); player:OnTriggerPoint('Hit'); player:OnTriggerPoint('Hit', nil, nil); "
      "player:Stop()");
  EXPECT_FALSE(Game::SkillAssetPlayer::GetOrCreate(actor)->IsPlaying());
}

TEST_F(LuaSkillTest, ScriptsAssignAndRemoveTheStaticCallbacks) {
  // The second TriggerSkillEvent runs after the callback was set to nil, so it must pass silently
  // and add no entry to hits.
  Run(R"(
    hits = {}
    Game.SkillManager.HitEventDel = function(a, b) hits[#hits + 1] = a .. ":" .. b end
    Game.SkillManager.TriggerSkillEvent(12, 3, 4, 9)
    Game.SkillManager.HitEventDel = nil
    Game.SkillManager.TriggerSkillEvent(1, 1, 1, 1)
    Game.SkillManager.GetAnchorPosDel = function(p, anchor, list)
      if anchor == -1 then warmed = true end
      list:Add(heroTransform)
      return anchor == 2
    end
    Game.SkillManager.PlayAnimDel = function(anim, name) animWarm = (anim == nil and name == "") end
    Game.SkillManager.GetGameObjectByIndexDel = function(i) if i == 7 then return hero end end
    Game.SkillManager.WarmUpLuaFuncs()
    byIndex = Game.SkillManager.GetGameObjectByIndex(7) == hero
    local m = Game.SkillManager.Singleton()
    m:Register("Nothing")
    checked = m:CheckRegistered("Nothing")
    m:Unregister("Nothing")
    m:UnloadUnusedRef()
  )");
  // The first three arguments are packed as 12 * 10000 + 3 * 100 + 4 = 120304; the fourth, 9, is
  // passed on unchanged.
  EXPECT_EQ(Eval<std::string>("table.concat(hits, ',')"), "120304:9");
  // Warming up calls the assigned callbacks with dummy arguments: anchor -1 for the position, a
  // nil animator and an empty name for the animation. Scripts therefore have to accept these
  // values.
  EXPECT_TRUE(Eval<bool>("warmed and animWarm and byIndex"));
  // Checked in the same script as Register, before a frame could finish a load.
  EXPECT_FALSE(Eval<bool>("checked"));
  // Starts false, so a true afterwards can only come from the Lua function's return value, while
  // the transforms come back through the list it filled.
  bool attach = false;
  auto anchors = Game::SkillManager::GetAnchorPos(nullptr, 2, attach);
  EXPECT_TRUE(attach);
  EXPECT_EQ(anchors, (std::vector<Engine::Transform*>{actor->transform()}));
  EXPECT_THAT(Error("Game.SkillManager.TriggerSkillEvent(1, 2)"), HasSubstr("TriggerSkillEvent"));
}

TEST_F(LuaSkillTest, BattleLuaFunctionIsFetchedAndInitialisedOnce) {
  // This early nil must not be remembered, since the table is defined only afterwards and the next
  // read has to find it.
  EXPECT_TRUE(Eval<bool>("Game.SkillManager.BattleLuaFunction == nil"));
  // Two reads but one Init: the first fetch runs it, and the second returns the same table without
  // initialising again.
  Run(R"(
    inits = 0
    BattleLuaFunction = { Init = function() inits = inits + 1 end }
    first = Game.SkillManager.BattleLuaFunction
    second = Game.SkillManager.BattleLuaFunction
  )");
  EXPECT_TRUE(Eval<bool>("first == BattleLuaFunction and second == first"));
  EXPECT_EQ(Eval<int>("inits"), 1);
}

}  // namespace
