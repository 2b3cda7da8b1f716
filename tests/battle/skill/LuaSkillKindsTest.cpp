// The instance kinds as the battle scripts meet them: the Lua-function kind's call, a
// flyer's path driven from Lua, and the flyer and material instances' own members.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "battle/skill/SkillAssetJson.h"
#include "battle/skill/SkillAssetPlayer.h"
#include "battle/skill/SkillFeatureFlyerInst.h"
#include "battle/skill/SkillFeatureMaterialInst.h"
#include "battle/skill/SkillFlyerAsset.h"
#include "battle/skill/SkillManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/render/MeshRenderer.h"
#include "framework/logging/LogSystem.h"
#include "framework/schedule/OrlithScheduler.h"
#include "framework/schedule/Scheduler.h"
#include "render/effects/RendererEffect.h"
#include "tests/shell/lua/LuaHostFixture.h"

namespace {

using Engine::World;

// Gives each test a running scheduler, a SkillManager and a hero with a skill player. The base
// SetUp comes first because the rest relies on its host.
class LuaSkillKindsTest : public Velmora::Testing::LuaHostFixture {
 protected:
  void SetUp() override {
    LuaHostFixture::SetUp();
    console = std::make_shared<Velmora::LogConsole>();
    // The log system is static, so TearDown has to take this appender out again.
    Velmora::LogSystem::AddAppender(console);
    Velmora::Scheduler::Start();
    Orlith::Scheduler::Instance();
    Engine::GameObject::Create("SkillManager")->AddComponent<Game::SkillManager>();
    actor = Engine::GameObject::Create("Hero");
    actor->AddComponent<Engine::Animator>();
    player = Game::SkillAssetPlayer::GetOrCreate(actor);
    // Whatever anchor is asked for, the hero's transform is the answer, so a skill can name any
    // anchor without a rig behind it.
    Game::SkillManager::GetAnchorPosDel = [this](Game::SkillPlayParam*, int, Game::SkillAnchorList* out) {
      out->Add(actor->transform());
      return false;
    };
  }
  void TearDown() override {
    Velmora::LogSystem::RemoveAppender(console);
    LuaHostFixture::TearDown();
  }
  // A failed read records the parser's message as a test failure and returns null. The caller owns
  // the asset and has to keep it while the player uses it, since Play gets a bare pointer.
  std::unique_ptr<Game::SkillAsset> Doc(const std::string& json) {
    std::string error;
    auto a = Game::SkillAssetJson::Read(json, error);
    EXPECT_TRUE(a) << error;
    return a;
  }
  template <class T>
  void Global(const char* name, T* value) {
    Lua::Stack<T*>::Push(L(), value);
    lua_setglobal(L(), name);
  }
  Engine::GameObject* actor = nullptr;
  Game::SkillAssetPlayer* player = nullptr;
  // Caster 3, targets 4 and 5, and 5 as the one struck. Expected strings such as "3,a,b" and
  // "3:4,3:5" are built from these numbers.
  Game::SkillPlayParam param{3, {4, 5}, {5}};
  std::shared_ptr<Velmora::ILogAppender> console;
};

TEST_F(LuaSkillKindsTest, TheLuaFunctionKindCallsTheBattleTableAndLogsAMissingFunctionByName) {
  Run(R"(
    calls = {}
    BattleLuaFunction = {
      Init = function() end,
      Boom = function(p, params, source, inst, index)
        calls[#calls + 1] = table.concat({p.PlayerIdx, params[1], params[2], #params, tostring(source == nil),
                                          inst.Index, index}, ",")
      end
    }
  )");
  // "Missing" is listed before "Boom", so the test also shows that a failed call does not keep
  // later functions from running.
  auto a = Doc(R"({"luaFunctions": [{"animTriggerData": {"eventName": "begin"}, "functionName": "Missing"},
    {"animTriggerData": {"eventName": "begin"}, "functionName": "Boom", "functionParams": ["a", "b"]}]})");
  int completions = 0;
  Game::SkillManager::PlayCompleteDel = [&](Game::SkillAssetPlayer*) { ++completions; };
  ASSERT_TRUE(player->Play(a.get(), &param));
  World::StepFrames(3, 0.25f);
  // Read in order: caster 3, parameters a and b, 2 parameters, a nil source, then the instance's
  // Index and the index argument. Both are 1 because Boom is the second entry, counted from zero.
  EXPECT_EQ(Eval<std::string>("table.concat(calls, ';')"), "3,a,b,2,true,1,1");
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "BattleLuaFunction.Missing failed"), 1u);
  // The failed function still counts as finished; otherwise the skill would not complete.
  EXPECT_EQ(completions, 1);
}

TEST_F(LuaSkillKindsTest, ScriptsDriveAFlyersPathAndReadItsInstance) {
  auto* tmpl = Engine::GameObject::Create("arrow");
  tmpl->SetHideFlags(Engine::HideFlags::HideInHierarchy);
  tmpl->AddComponent<Game::SkillFlyerAsset>()->path.pathTypeKey = "line";
  auto a = Doc(R"({"flyers": [{"animTriggerData": {"eventName": "begin"}, "posAnchor": 1}]})");
  // The template object is set by hand, since the document above names no flyer.
  a->flyers[0].flyer = Engine::Ref<Engine::GameObject>(tmpl);
  // The update callback is replaced, and later cleared, while it is itself running. The host must
  // therefore keep the executing function alive until it returns, even though the property already
  // holds something else.
  Run(R"(
    times, hits = {}, {}
    Game.SkillManager.HitEventDel = function(a, b) hits[#hits + 1] = a .. ":" .. b end
    Game.SkillManager.BeginFlyerPathDel = function(path, p, inst)
      kind, caster, index = path.PathTypeKey, p.PlayerIdx, inst.Index
      path.UpdatePathDel = function(t)
        times[#times + 1] = t
        seen = path.UpdatePathDel ~= nil
        if #times == 2 then path:OnHitPoint(0) end
        -- Replaced from inside; the replacement drops itself on its first call.
        if #times == 3 then path.UpdatePathDel = function(u) times[#times + 1] = -u; path.UpdatePathDel = nil end end
      end
    end
  )");
  ASSERT_TRUE(player->Play(a.get(), &param));
  World::StepFrames(6, 0.25f);
  // Path key "line", caster 3 and instance index 0, joined without separators.
  EXPECT_EQ(Eval<std::string>("kind .. caster .. index"), "line30");
  // Updates get the elapsed time in steps of 0.25. The third call, at 0.5, installs the
  // replacement, which records 0.75 negated and then clears itself, so the remaining frames add
  // nothing.
  EXPECT_EQ(Eval<std::string>("table.concat(times, ',')"), "0,0.25,0.5,-0.75");
  EXPECT_TRUE(Eval<bool>("seen"));
  // The single OnHitPoint(0), made on the second update, reports caster 3 against both targets, 4
  // and 5.
  EXPECT_EQ(Eval<std::string>("table.concat(hits, ',')"), "3:4,3:5");
  auto* inst = dynamic_cast<Game::SkillFeatureFlyerInst*>(player->Instances()[0].get());
  ASSERT_NE(inst, nullptr);
  Global("inst", inst);
  Run("count = inst.TotalFlyerCount; inst.TotalFlyerCount = 7; inst:Terminate()");
  // The script read the count before overwriting it with 7, so 1 is the number of flyers the skill
  // launched.
  EXPECT_EQ(Eval<int>("count"), 1);
  EXPECT_EQ(inst->TotalFlyerCount, 7);
  EXPECT_TRUE(inst->Terminated());
  EXPECT_EQ(Eval<std::string>("table.concat(hits, ',')"), "3:4,3:5,3:4,3:5");  // the living flyer hit again
}

TEST_F(LuaSkillKindsTest, ScriptsReachTheMaterialCopyAndItsBlocks) {
  auto* body = Engine::GameObject::Create("body");
  body->transform()->SetParent(actor->transform(), false);
  body->AddComponent<Engine::MeshRenderer>();
  body->AddComponent<Game::RendererEffect>();
  // Each index resolves to the hero, whose child carries the renderer and the RendererEffect the
  // material works on.
  Game::SkillManager::GetGameObjectByIndexDel = [this](int) { return actor; };
  // The end trigger waits for an event that this test does not raise, which keeps the instance and
  // its material copy alive until the script terminates it.
  auto a = Doc(R"({"materials": [{"animTriggerData": {"eventName": "begin"}, "hasEndTrigger": true,
    "endTriggerData": {"eventName": "never"}}]})");
  ASSERT_TRUE(player->Play(a.get(), &param));
  World::Step(0.25f);
  auto* inst = dynamic_cast<Game::SkillFeatureMaterialInst*>(player->Instances()[0].get());
  ASSERT_NE(inst, nullptr);
  Global("inst", inst);
  // The copy and its blocks are read before Terminate, because afterwards Imposter is nil.
  Run(R"(
    blocks = 0
    copy = inst.Imposter
    inst:ForeachBlock(function(b) blocks = blocks + 1 end)
    inst:Terminate()
    gone = inst.Imposter == nil
  )");
  EXPECT_TRUE(Eval<bool>("copy ~= nil and gone"));
  EXPECT_EQ(Eval<int>("blocks"), 1);
  EXPECT_TRUE(inst->Terminated());
}

}  // namespace
