/*
 * Follows buff players from creation through play, stop and removal, and checks that everything
 * they borrowed is given back. Playing a key starts the effects, animation and renderer changes of
 * its stages together, and the finish callback runs once all of them have run out. Removal has two
 * forms: a forced one that leaves renderer changes in place, and an ordinary one that lets running
 * parts end first and reverts them. Time passes only through explicit steps of 0.1 s, so each
 * expected moment can be worked out from the number of steps.
 */
#include <gtest/gtest.h>

#include "battle/anim/AnimatorEvents.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "render/effects/RendererEffect.h"
#include "tests/battle/buff/BuffFixture.h"

namespace {

using BuffTesting::BuffFixture;
using Engine::Console;
using Engine::LogType;
using Game::BuffStage;

class BuffPlayerTest : public BuffFixture {};

// The key has one endless and one short effect. Twenty steps make 2 s, well past the 0.3 s of the
// short one, yet the key still plays, because it finishes only when all its parts have.
TEST_F(BuffPlayerTest, AContinuousStageKeepsTheKeyPlayingUntilRemovedAndGivesEverythingBack) {
  AddEffect(11);        // no "end": runs until stopped
  AddEffect(12, 0.3f);  // one-shot
  AddAsset("burn", {EffectStage("loop", 11), EffectStage("loop", 12)});
  Game::BuffPlayer* player = MakePlayer("burn");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(BuffRefs("burn"), 1);
  EXPECT_EQ(EffectPoolRefs(11), 1);

  int finished = 0;
  player->Play("loop", [&] { ++finished; });
  Step(20);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(player->IsPlaying("loop"));
  ASSERT_EQ(player->buffInstances.at("loop")->effects.size(), 2u);
  // Effects are kept in stage order, so index 0 is the endless effect 11.
  Engine::GameObject* shown = player->buffInstances.at("loop")->effects[0].Get();
  EXPECT_EQ(shown->transform()->Parent(), actor->transform());  // no anchor callback: the actor

  int removed = 0;
  player->OnRemoveAction = [&] { ++removed; };
  // The player holds one reference to the asset, and the asset's registration holds one to each
  // effect pool. Removing the last player lets go of both levels, so all three counts fall to 0.
  manager->RemovePlayer(player, false);
  EXPECT_EQ(removed, 1);  // the continuous instance had nothing left to wait for
  EXPECT_FALSE(shown->ActiveSelf());
  EXPECT_EQ(BuffRefs("burn"), 0);
  EXPECT_EQ(EffectPoolRefs(11), 0);
  EXPECT_EQ(EffectPoolRefs(12), 0);
  manager->RemovePlayer(player, false);  // idle now: the action runs, nothing is given back twice
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(BuffRefs("burn"), 0);
  EXPECT_EQ(EffectPoolRefs(11), 0);
}

TEST_F(BuffPlayerTest, AOneShotStageFinishesOnceAndARemovalWaitsForIt) {
  AddEffect(12, 0.3f);
  AddAsset("hit", {EffectStage("flash", 12)});
  Game::BuffPlayer* player = MakePlayer("hit");
  ASSERT_NE(player, nullptr);
  int finished = 0;
  player->Play("flash", [&] { ++finished; });
  // Ten steps make 1 s, far longer than the 0.3 s effect, so a callback that ran more than once
  // would show here.
  Step(10);
  EXPECT_EQ(finished, 1);

  int removed = 0;
  player->Play("flash");
  // The action is set before the removal, since with nothing left to wait for it would run inside
  // RemovePlayer. Here the effect is still running, so it comes during the following steps.
  player->OnRemoveAction = [&] { ++removed; };
  manager->RemovePlayer(player, false);
  EXPECT_EQ(removed, 0);
  Step(10);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(BuffRefs("hit"), 0);
  EXPECT_EQ(EffectPoolRefs(12), 0);
}

TEST_F(BuffPlayerTest, AnEffectGoesUnderTheAnchorTheScriptsNameAndEffectZeroShowsNothing) {
  AddEffect(11);
  auto* hand = Engine::GameObject::Create("hand");
  hand->transform()->SetParent(actor->transform());
  Game::BuffCallbacks::GetAnchorDel = [&](Game::BuffAnchorType type, Engine::GameObject* go) {
    EXPECT_EQ(go, actor);
    return type == Game::BuffAnchorType::RightHand ? hand : nullptr;
  };
  // Key "k" has two stages, but the second names effect 0 and adds no entry, hence the single
  // effect expected below.
  BuffStage right = EffectStage("k", 11);
  right.anchorType = Game::BuffAnchorType::RightHand;
  AddAsset("a", {right, EffectStage("k", 0), EffectStage("top", 11)});
  Game::BuffPlayer* player = MakePlayer("a");
  ASSERT_NE(player, nullptr);
  player->Play("k");
  ASSERT_EQ(player->buffInstances.at("k")->effects.size(), 1u);
  EXPECT_EQ(player->buffInstances.at("k")->effects[0]->transform()->Parent(), hand->transform());
  player->Play("top");  // the callback answers none: the actor
  EXPECT_EQ(player->buffInstances.at("top")->effects[0]->transform()->Parent(), actor->transform());
}

// The stage's scale multiplies the current speed: 2.0 * 0.25 = 0.5. The end event for "dizzy" puts
// 2.0 back.
TEST_F(BuffPlayerTest, AnAnimationStageScalesTheSpeedUntilItsOwnEnd) {
  auto* anim = actor->AddComponent<Engine::Animator>();
  anim->speed = 2.0f;
  std::vector<std::string> played;
  Game::BuffCallbacks::PlayAnimDel = [&](Engine::Animator* a, const std::string& name) {
    EXPECT_EQ(a, anim);
    played.push_back(name);
  };
  AddAsset("stun", {AnimStage("k", "dizzy", 0.25f)});
  Game::BuffPlayer* player = MakePlayer("stun");
  ASSERT_NE(player, nullptr);
  int finished = 0;
  player->Play("k", [&] { ++finished; });
  EXPECT_EQ(played, std::vector<std::string>{"dizzy"});
  EXPECT_FLOAT_EQ(anim->speed, 0.5f);
  auto* dispatcher = Velmora::AnimatorExtensions::Dispatcher(anim);
  // The event carries the name of the animation that ended. An end of "attack" must neither
  // restore the speed nor finish the key.
  dispatcher->DispatchEvent("end", "attack", {});
  Step(3);
  EXPECT_FLOAT_EQ(anim->speed, 0.5f);  // another animation's end
  EXPECT_EQ(finished, 0);
  dispatcher->DispatchEvent("end", "dizzy", {});
  // The speed is back as soon as the event is dispatched, while the finish callback needs further
  // steps.
  EXPECT_FLOAT_EQ(anim->speed, 2.0f);
  Step(3);
  EXPECT_EQ(finished, 1);
  // The listener has to be gone after the end, or repeated plays would pile up handlers on the
  // same animator.
  EXPECT_FALSE(dispatcher->HasEvent("end"));

  player->Play("k");
  player->Stop("k");  // stopping before the end still restores the speed once it runs out
  dispatcher->DispatchEvent("end", "dizzy", {});
  Step(3);
  EXPECT_FLOAT_EQ(anim->speed, 2.0f);
}

TEST_F(BuffPlayerTest, AnActorWithoutAnAnimatorSkipsTheAnimation) {
  int calls = 0;
  Game::BuffCallbacks::PlayAnimDel = [&](Engine::Animator*, const std::string&) { ++calls; };
  AddAsset("stun", {AnimStage("k", "dizzy", 0.5f)});
  Game::BuffPlayer* player = MakePlayer("stun");
  ASSERT_NE(player, nullptr);
  player->Play("k");
  EXPECT_EQ(Console::Count(LogType::Error, "未找到动画机"), 1u);
  EXPECT_EQ(calls, 0);
  // With no animator there is no end event to wait for, so the job must be done at once, without a
  // step; otherwise the key would never finish.
  EXPECT_TRUE(player->buffInstances.at("k")->waitJob.Done());
}

TEST_F(BuffPlayerTest, FailuresAreLoggedWithTheirFixedTexts) {
  actor->SetActive(false);
  int made = 0;
  manager->AddPlayer("burn", actor, [&](Game::BuffPlayer*) { ++made; });
  EXPECT_EQ(Console::Count(LogType::Error, "hero未激活，无法播放！"), 1u);
  // The inactive actor is refused before anything is requested, so no reference is taken that
  // would have to be given back.
  EXPECT_EQ(assetLoads, 0);

  manager->Unregister("never-loaded");
  EXPECT_EQ(Console::Count(LogType::Error, "尝试Unregister BuffAsset出现错误"), 1u);

  // A load that answers with no asset and no error ends the wait instead of hanging.
  actor->SetActive(true);
  manager->AddPlayer("missing", actor, [&](Game::BuffPlayer*) { ++made; });
  EXPECT_TRUE(TestSupport::StepUntil(
      [] { return Console::Count(LogType::Error, "BuffAsset加载失败:missing") == 1; }));
  Step(5);
  // Both AddPlayer calls share this counter, so 0 means that neither the inactive actor nor the
  // missing asset produced a player.
  EXPECT_EQ(made, 0);
  EXPECT_EQ(manager->PlayerCount(), 0);
}

// An effect pool that fails leaves its handle pending: the player for that asset is never
// made, however long the manager waits, while a buff whose pools load is made.
TEST_F(BuffPlayerTest, AFailingEffectPoolKeepsThePlayerFromBeingMade) {
  AddEffect(11);
  AddAsset("burn", {EffectStage("k", 11), EffectStage("k", 99)});  // no template 99: its pool fails
  AddAsset("glow", {EffectStage("k", 11)});
  int made = 0;
  manager->AddPlayer("burn", actor, [&](Game::BuffPlayer*) { ++made; });
  // Waiting for the loader's error first makes sure the pool has really failed before the 30
  // further steps, 3 s, begin.
  EXPECT_TRUE(TestSupport::StepUntil([] { return Console::Count(LogType::Error, "missing") >= 1; }));
  Step(30);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(manager->PlayerCount(), 0);
  // This buff uses effect 11 as well, so the failure of the other asset does not block a pool they
  // share.
  EXPECT_NE(MakePlayer("glow"), nullptr);
}

// Two counts are kept apart: every player adds one to the asset, but the asset's effect pools are
// taken once, at its first registration. So two players give 2 and 1.
TEST_F(BuffPlayerTest, AnAssetIsRegisteredOnceWhileHeldAndAgainAfterItsLastReference) {
  AddEffect(11);
  AddAsset("burn", {EffectStage("k", 11)});
  Game::BuffPlayer* a = MakePlayer("burn");
  Game::BuffPlayer* b = MakePlayer("burn");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(BuffRefs("burn"), 2);
  EXPECT_EQ(EffectPoolRefs(11), 1);
  // One of two references goes, so the pools must stay. Unregistering by name then drops the last
  // one and releases them, and the next player has to register the asset anew.
  manager->RemovePlayer(a, true);
  EXPECT_EQ(EffectPoolRefs(11), 1);
  manager->Unregister("burn");  // by name: the same counted path
  EXPECT_EQ(BuffRefs("burn"), 0);
  EXPECT_EQ(EffectPoolRefs(11), 0);
  Game::BuffPlayer* c = MakePlayer("burn");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(EffectPoolRefs(11), 1);
}

}  // namespace

namespace {

// Gives the actor a child with one renderer and one material, plus a buff whose stage puts the
// material "glow" on it. Tests watch the renderer's material list to see whether the look is
// applied or reverted.
class BuffRendererTest : public BuffTesting::BuffFixture {
 protected:
  void SetUp() override {
    BuffFixture::SetUp();
    glow = std::make_shared<Engine::Material>(Engine::Shader::Find("Glow"));
    glow->SetName("glow");
    // The loader map stores a plain pointer, so the shared pointer in the fixture keeps the
    // material alive.
    objects["material/glow.mat"] = glow.get();
    own = std::make_shared<Engine::Material>(Engine::Shader::Find("Body"));
    auto* body = Engine::GameObject::Create("body");
    body->transform()->SetParent(actor->transform());
    renderer = body->AddComponent<Engine::MeshRenderer>();
    renderer->SetMaterials({own});
    body->AddComponent<Game::RendererEffect>();
    Game::BuffStage stage;
    stage.key = "glow";
    stage.hasRendererEffect = true;
    stage.rendererEffectData.materialNames = {"glow"};
    AddAsset("shine", {stage});
  }
  bool Glowing() {
    const auto& m = renderer->sharedMaterials();
    // The material is recognised by name and not by address, so an instance made from "glow"
    // counts too. The size check shows that the original was replaced and not added to.
    return m.size() == 1 && m[0] && m[0]->Name() == "glow";
  }
  std::shared_ptr<Engine::Material> glow, own;
  // Read through the base: the mesh renderer keeps a list of its own under the same name.
  Engine::Renderer* renderer = nullptr;
};

TEST_F(BuffRendererTest, RendererEffectsAreRevertedOnlyByANonForcedRemove) {
  Game::BuffPlayer* player = MakePlayer("shine");
  ASSERT_NE(player, nullptr);
  player->Play("glow");
  Step(2);
  ASSERT_TRUE(Glowing());
  player->Stop("glow");  // stopping a key leaves the look as it is
  Step(2);
  EXPECT_TRUE(Glowing());

  player->Play("glow");
  Step(2);
  manager->RemovePlayer(player, true);
  Step(2);
  EXPECT_TRUE(Glowing());

  // The look from the forced removal is still on the renderer when this second player starts.
  Game::BuffPlayer* again = MakePlayer("shine");
  ASSERT_NE(again, nullptr);
  again->Play("glow");
  Step(2);
  manager->RemovePlayer(again, false);
  Step(2);
  EXPECT_FALSE(Glowing());
  // The very same material object is back, although the second play began on a glowing renderer.
  // The original must therefore be remembered across plays and not taken from the look at the time
  // of playing.
  EXPECT_EQ(renderer->sharedMaterials()[0], own);
}

// A renderer effect whose clip is held and does not loop keeps its play pending until the
// clip's end action; a looping clip, or none, plays until stopped.
TEST_F(BuffRendererTest, AHeldClipThatDoesNotLoopKeepsThePlayPendingUntilItsEnd) {
  struct Case {
    const char* what;
    bool held;
    Engine::WrapMode wrap;
    // The number of finish callbacks expected after 1 s: 1 for a clip that ends, 0 for a play that
    // goes on until stopped.
    int finishedAfterTheClip;
  };
  const Case cases[] = {
      {"held, once", true, Engine::WrapMode::Once, 1},
      {"held, clamped", true, Engine::WrapMode::ClampForever, 1},
      {"held, looping", true, Engine::WrapMode::Loop, 0},
      {"no clip", false, Engine::WrapMode::Once, 0},
  };
  // The loader map holds plain pointers to the clips, so this list keeps them alive until the loop
  // is over.
  std::vector<std::shared_ptr<Engine::AnimationClip>> clips;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round uses its own name for asset and clip, so nothing pooled in an earlier round is
    // picked up with the wrong wrap mode.
    const std::string name = "pulse" + std::to_string(n++);
    if (c.held) {
      clips.push_back(std::make_shared<Engine::AnimationClip>(name, 0.5f));
      clips.back()->wrapMode = c.wrap;
      objects["anim/" + name + ".anim"] = clips.back().get();
    }
    Game::BuffStage stage;
    stage.key = "glow";
    stage.hasRendererEffect = true;
    stage.rendererEffectData.materialNames = {"glow"};
    stage.rendererEffectData.animationClipName = c.held ? name : "";
    AddAsset(name, {stage});
    Game::BuffPlayer* player = MakePlayer(name);
    ASSERT_NE(player, nullptr);
    int finished = 0;
    player->Play("glow", [&] { ++finished; });
    Step(4);  // 0.4 s of the 0.5 s clip
    EXPECT_EQ(finished, 0);
    // This matters for the two clips that end: their job must still be pending at 0.4 s. For the
    // other cases the condition is false whatever the job says.
    EXPECT_FALSE(player->buffInstances.at("glow")->waitJob.Done() && c.finishedAfterTheClip);
    // Six more steps bring the total to 1.0 s, twice the clip's length.
    Step(6);
    EXPECT_EQ(finished, c.finishedAfterTheClip);
    EXPECT_TRUE(Glowing());  // running out leaves the look; only a removal reverts it
    manager->RemovePlayer(player, true);
  }
}

TEST_F(BuffPlayerTest, PlayingAKeyAgainLetsTheRunningInstanceRunOutFirst) {
  AddEffect(12, 0.5f);
  AddAsset("hit", {EffectStage("k", 12)});
  Game::BuffPlayer* player = MakePlayer("hit");
  ASSERT_NE(player, nullptr);
  int finished = 0;
  player->Play("k", [&] { ++finished; });
  Engine::GameObject* first = player->buffInstances.at("k")->effects[0].Get();
  Step(2);  // 0.2 s of 0.5
  // The second play replaces the entry for "k" in buffInstances, so the first effect was fetched
  // beforehand; afterwards it can no longer be reached through the key.
  player->Play("k");
  Engine::GameObject* second = player->buffInstances.at("k")->effects[0].Get();
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->ActiveSelf());  // the stopped instance reverts once it has run out
  // By now the first effect has had 0.6 s of its 0.5 s and is gone, while the second has had 0.4 s
  // and is still shown.
  Step(4);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_TRUE(second->ActiveSelf());
  // The callback belongs to the first play, and the second was started without one, so the single
  // call comes from the instance that was stopped.
  EXPECT_EQ(finished, 1);  // stopped without force, it still ran out, and says so
}

}  // namespace
