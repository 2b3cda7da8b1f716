/*
 * Runs Lua scripts against objects created in C++ and reads the outcome back. A test publishes
 * components as script globals with Global, executes a chunk with Run, then checks the components
 * directly or evaluates an expression with Eval. The scripts set the static effect level, fixed
 * levels, animator parameters and the synchroniser's source.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/anim/AnimatorBehaviours.h"
#include "battle/anim/EffectAttacher.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using Engine::GameObject;
using Game::EffectLevelFilter;
using Level = EffectLevelFilter::LevelType;

class LuaAnimTest : public Lua::Testing::LuaBindingTest {
 protected:
  void TearDown() override {
    // A script here leaves the static level at Low, which would otherwise carry over into later
    // tests.
    EffectLevelFilter::SetLevel(Level::High);
    LuaBindingTest::TearDown();
  }
};

TEST_F(LuaAnimTest, ScriptsSetEffectLevels) {
  auto* fx = GameObject::Create("fx");
  auto* filter = fx->AddComponent<EffectLevelFilter>();
  auto* high = GameObject::Create("high");
  filter->highs.emplace_back(high);
  auto* attacher = GameObject::Create("hero")->AddComponent<Game::EffectAttacher>();
  Global("filter", filter);
  Global("attacher", attacher);

  Run(R"(
    local L = Game.EffectLevelFilter.LevelType
    Game.EffectLevelFilter.Level = L.Low
    before = high_active
    Game.EffectLevelFilter.RefreshAll()
    attacher.FixedLevel = L.Middle
    attacher:CleanData()
    fixed = filter.FixedLevel
  )");
  EXPECT_EQ(EffectLevelFilter::Level(), Level::Low);
  EXPECT_FALSE(high->ActiveSelf());
  // Cleaning the attacher's slots leaves its fixed level alone.
  EXPECT_EQ(attacher->FixedLevel(), Level::Middle);
  // A fixed level on the filter wins over the static Low and shows the group without RefreshAll.
  Run("filter.FixedLevel = Game.EffectLevelFilter.LevelType.AboveHigh");
  EXPECT_EQ(filter->FixedLevel(), Level::AboveHigh);
  EXPECT_TRUE(high->ActiveSelf());
  EXPECT_TRUE(Eval<bool>("Game.EffectLevelFilter.Level == Game.EffectLevelFilter.LevelType.Low"));
}

TEST_F(LuaAnimTest, ScriptsDriveAnimatorsAndSynchronisers) {
  auto ctrl = std::make_shared<Engine::AnimatorController>();
  ctrl->AddParameter("run", Engine::AnimatorControllerParameterType::Bool);
  ctrl->AddLayer("Base").AddState("Idle");
  auto* leader = GameObject::Create("leader")->AddComponent<Engine::Animator>();
  leader->SetRuntimeAnimatorController(ctrl);
  auto* followerGo = GameObject::Create("follower");
  followerGo->SetActive(false);
  auto* follower = followerGo->AddComponent<Engine::Animator>();
  follower->SetRuntimeAnimatorController(ctrl);
  auto* sync = followerGo->AddComponent<Velmora::AnimatorSynchronizer>();
  sync->booleanParams = {"run"};
  followerGo->SetActive(true);
  Global("leader", leader);
  Global("sync", sync);
  // The source is given while the follower is already active, and the next step still copies run.
  Run("sync:SourceAnimator(leader); leader:SetBool('run', true)");
  EXPECT_TRUE(Eval<bool>("sync.source == leader"));
  Engine::World::Step(0.1f);
  EXPECT_TRUE(follower->GetBool("run"));
  Run("leader.enabled = false");
  EXPECT_FALSE(leader->Enabled());
}

}  // namespace
