/*
 * Drives the legacy animation player through the world's frame loop and checks which clip state is
 * playing. Each test starts from a reset world, gives an object a player with clips, then steps
 * time by hand. One test covers the default clip that starts on enabling, the other covers
 * starting states by name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
};

TEST_F(AnimationTest, PlaysTheDefaultClipWhenEnabledAndStopsAtTheEndOfAOneShotClip) {
  GameObject* go = GameObject::Create("Legacy");
  // The object is switched off first so that the clip is in place before the player is enabled,
  // which is the moment automatic play starts.
  go->SetActive(false);
  auto* player = go->AddComponent<Animation>();
  player->SetClip(std::make_shared<AnimationClip>("wave", 1.0f));
  go->SetActive(true);
  ASSERT_TRUE(player->IsPlaying("wave"));

  // Speed scales the step: 0.25 s at speed 2 moves the state to 0.5, and the second step reaches
  // the clip's length of 1.
  player->State("wave")->speed = 2;
  World::Step(0.25f);
  EXPECT_FLOAT_EQ(player->State("wave")->time, 0.5f);
  World::Step(0.25f);
  EXPECT_FALSE(player->isPlaying());

  // Switching the object off and on starts the default clip again from its start.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(player->IsPlaying("wave"));
  EXPECT_FLOAT_EQ(player->State("wave")->time, 0.0f);
}

TEST_F(AnimationTest, PlaysStatesByNameAndKnowsMissingOnes) {
  GameObject* go = GameObject::Create("Legacy");
  auto* player = go->AddComponent<Animation>();
  player->SetPlayAutomatically(false);
  player->AddClip(std::make_shared<AnimationClip>("loop", 1.0f, true), "idle");
  player->AddClip(std::make_shared<AnimationClip>("hit", 0.5f), "hit");
  EXPECT_FALSE(player->Play());  // no default clip
  EXPECT_FALSE(player->Play("missing"));
  EXPECT_EQ((*player)["missing"], nullptr);

  ASSERT_TRUE(player->Play("idle"));
  World::StepFrames(3, 0.5f);  // a looping clip keeps playing past its length
  EXPECT_TRUE(player->IsPlaying("idle"));
  // Starting one state ends the one that was playing.
  ASSERT_TRUE(player->Play("hit"));
  EXPECT_FALSE(player->IsPlaying("idle"));
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->GetClip("hit")->Name(), "hit");
}

}  // namespace
