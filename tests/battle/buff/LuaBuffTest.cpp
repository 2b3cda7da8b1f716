/*
 * Drives buff playback and clip overrides from Lua and checks the outcome in C++. The two sides
 * meet in Lua globals: Global publishes C++ objects, Run executes a script that leaves its
 * findings in globals, and Eval reads them back. In the first test the manager's callbacks have to
 * be assigned before a player starts a stage, because they choose the anchor and receive the
 * animation name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/anim/AnimatorClipOverride.h"
#include "engine/animation/Animator.h"
#include "tests/battle/buff/BuffFixture.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using ::testing::HasSubstr;

class LuaBuffTest : public BuffTesting::BuffFixtureOf<Lua::Testing::LuaBindingTest> {
 protected:
};

TEST_F(LuaBuffTest, ScriptsMakePlayAndRemoveBuffs) {
  AddEffect(11, 0.2f);
  Game::BuffStage effect = EffectStage("k", 11);
  effect.anchorType = Game::BuffAnchorType::RightHand;
  AddAsset("burn", {effect, AnimStage("k", "hurt", 2.0f)});
  actor->AddComponent<Engine::Animator>();
  auto* hand = Engine::GameObject::Create("hand");
  Global("actor", actor);
  Global("hand", hand);
  Run(R"(
    local M = Game.BuffManager
    M.GetAnchorDel = function(anchor, go)
      anchorOk = anchor == Game.BuffAnchorType.RightHand and go == actor
      return hand
    end
    M.PlayAnimDel = function(animator, name) played = name end
    M.Singleton():AddPlayer("burn", actor, function(p) player = p end)
  )");
  // The player arrives through AddPlayer's callback, so frames are stepped until the script has
  // stored it; the next script would otherwise index nil.
  ASSERT_TRUE(TestSupport::StepUntil([&] { return Eval<bool>("player ~= nil"); }));
  // Only the second Play carries a finish callback, so the flag it sets cannot come from the run
  // that Stop ended.
  Run(R"(
    hasStage, hasOther, idle = player:HasStage("k"), player:HasStage("x"), player:IsPlaying()
    player:Play("k")
    playingK, playingX = player:IsPlaying("k"), player:IsPlaying("x")
    player:Stop("k")
    player:Play("k", function() finished = true end)
    sameActor = player.gameObject == actor
    player.OnRemoveAction = function() removed = true end
  )");
  EXPECT_TRUE(Eval<bool>("hasStage and not hasOther and not idle and playingK and not playingX"));
  EXPECT_TRUE(Eval<bool>("anchorOk and played == 'hurt' and sameActor"));
  Game::BuffPlayer* player = Eval<Game::BuffPlayer*>("player");
  ASSERT_NE(player, nullptr);
  // Finding the effect under the hand, not under the actor, shows that the object returned by the
  // Lua GetAnchorDel was really used.
  EXPECT_EQ(player->buffInstances.at("k")->effects[0]->transform()->Parent(), hand->transform());

  // PlayAnimDel merely records the name "hurt", so the matching end event is dispatched by hand.
  Velmora::AnimatorExtensions::Dispatcher(actor->GetComponent<Engine::Animator>())
      ->DispatchEvent("end", "hurt", {});
  EXPECT_TRUE(TestSupport::StepUntil([&] { return Eval<bool>("finished == true"); }));
  Run("Game.BuffManager.Singleton():RemovePlayer(player)");  // isForce false: waits, here nothing left
  EXPECT_TRUE(Eval<bool>("removed == true"));
  EXPECT_EQ(BuffRefs("burn"), 0);

  // Stop follows Remove on purpose: a player that has already been removed still has to take the
  // call.
  Run(R"(
    local own = Game.BuffPlayer.New(actor, player.buffAsset)
    own.OnRemoveAction = function() ownRemoved = true end
    own:Remove()
    own:Stop()
  )");
  EXPECT_TRUE(Eval<bool>("ownRemoved == true"));
  // Assigning nil in Lua must leave the C++ callback empty, not holding a wrapper around nil.
  Run("Game.BuffManager.GetAnchorDel = nil; Game.BuffManager.PlayAnimDel = nil");
  EXPECT_FALSE(Game::BuffCallbacks::GetAnchorDel);
  EXPECT_FALSE(Game::BuffCallbacks::PlayAnimDel);
  EXPECT_THAT(Error("Game.BuffPlayer.New(1)"), HasSubstr("no overload for method takes '1' arguments"));
}

TEST_F(LuaBuffTest, ScriptsSwapClipPairTables) {
  auto controller = std::make_shared<Engine::AnimatorController>();
  auto idle = std::make_shared<Engine::AnimationClip>("d_idle");
  controller->AddLayer("Base").AddState("idle", idle);
  auto* anim = actor->AddComponent<Engine::Animator>();
  anim->SetRuntimeAnimatorController(controller);
  auto* over = actor->AddComponent<Game::AnimatorClipOverride>();
  Game::AnimationClipPairs table("sword");
  table.pairs[idle] = std::make_shared<Engine::AnimationClip>("idle_sword");
  Global("over", over);
  Global("sword", &table);
  Run("over:SetOverrideData(sword); same = over:GetOverrideData() == sword");
  EXPECT_TRUE(Eval<bool>("same"));
  EXPECT_EQ((*over->OverrideController())["d_idle"]->Name(), "idle_sword");
  Run("over:SetOverrideData(nil); none = over:GetOverrideData() == nil");
  EXPECT_TRUE(Eval<bool>("none"));
  // With the table gone, the lookup gives back the very clip the controller was built with,
  // compared by pointer.
  EXPECT_EQ((*over->OverrideController())["d_idle"], idle);
}

}  // namespace
