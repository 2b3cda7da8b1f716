/*
 * Swaps animation clips at run time and checks the result: an override component lays a table of
 * clip pairs over an animator's controller, and a switcher plays clips drawn by weight. The base
 * fixture builds one controller with two states, and the switcher fixture derives from it to start
 * from the same reset world. Clips are shared pointers, so the checks compare identity, and
 * counters tell whether work was done or skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/anim/AnimationSwitcher.h"
#include "battle/anim/AnimatorClipOverride.h"
#include "battle/anim/AnimatorSampling.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using Engine::AnimationClip;
using Engine::AnimationClipPtr;
using Engine::Console;
using Engine::LogType;

AnimationClipPtr Clip(const std::string& name, float length = 1.0f) {
  return std::make_shared<AnimationClip>(name, length);
}

class AnimationSwitchingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Console::Clear();
    controller = std::make_shared<Engine::AnimatorController>();
    auto& layer = controller->AddLayer("Base");
    layer.AddState("idle", idle);
    layer.AddState("run", run);
    controller->AddParameter("speed", Engine::AnimatorControllerParameterType::Float);
  }
  Engine::Animator* MakeAnimator(std::shared_ptr<Engine::RuntimeAnimatorController> c) {
    auto* go = Engine::GameObject::Create("hero");
    auto* anim = go->AddComponent<Engine::Animator>();
    anim->SetRuntimeAnimatorController(std::move(c));
    return anim;
  }

  AnimationClipPtr idle = Clip("d_idle"), run = Clip("d_run");
  AnimationClipPtr idle2 = Clip("idle_sword"), run2 = Clip("run_sword"), runOld = Clip("run_old");
  std::shared_ptr<Engine::AnimatorController> controller;
};

TEST_F(AnimationSwitchingTest, APairTableReplacesItsClipsOnceAndNoneRestoresTheBase) {
  // The animator already plays an override of its own: its replacement is the base pair.
  auto previous = std::make_shared<Engine::AnimatorOverrideController>(controller);
  previous->Set("d_run", runOld);
  Engine::Animator* anim = MakeAnimator(previous);
  auto* over = anim->gameObject()->AddComponent<Game::AnimatorClipOverride>();
  // The component's controller takes over on the animator and still maps d_run to runOld, so the
  // earlier replacement is the base that disabling or clearing goes back to.
  Engine::AnimatorOverrideController* ctrl = over->OverrideController();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_EQ(anim->runtimeAnimatorController().get(), ctrl);
  EXPECT_EQ((*ctrl)["d_run"], runOld);

  Engine::Ref<Game::AnimationClipPairs> table(new Game::AnimationClipPairs("sword"));
  std::unique_ptr<Game::AnimationClipPairs> owned(table.Get());
  table->pairs[idle] = idle2;
  // Counted as a difference, so applications made during set-up do not matter. The second call
  // passes the same table and must add none.
  const int before = ctrl->applyOverridesCount();
  over->SetOverrideData(table.Get());
  over->SetOverrideData(table.Get());
  EXPECT_EQ(ctrl->applyOverridesCount(), before + 1);
  EXPECT_EQ((*ctrl)["d_idle"], idle2);
  EXPECT_EQ((*ctrl)["d_run"], runOld);  // not in the table: keeps its clip

  // Disabling puts the base clip back but keeps the table, so enabling applies it again without
  // another SetOverrideData.
  over->SetEnabled(false);
  EXPECT_EQ((*ctrl)["d_idle"], idle);
  over->SetEnabled(true);
  EXPECT_EQ((*ctrl)["d_idle"], idle2);
  over->SetOverrideData(nullptr);
  EXPECT_EQ((*ctrl)["d_idle"], idle);
  EXPECT_EQ((*ctrl)["d_run"], runOld);
}

TEST_F(AnimationSwitchingTest, SampleAnimNeedsAnOverrideControllerAndSamplesTheSlotsClip) {
  Engine::Animator* plain = MakeAnimator(controller);
  Game::AnimatorExtensions::SampleAnim(plain, plain->gameObject(), "idle", 0.5f);
  EXPECT_EQ(Console::Count(LogType::Error, "错误：没有AnimatorOverrideController"), 1u);
  EXPECT_EQ(idle->sampleCount, 0);

  auto over = std::make_shared<Engine::AnimatorOverrideController>(controller);
  over->Set("d_idle", idle2);
  Engine::Animator* anim = MakeAnimator(over);
  Game::AnimatorExtensions::SampleAnim(anim, anim->gameObject(), "idle", 0.25f);
  Game::AnimatorExtensions::SampleAnim(anim, anim->gameObject(), "fly", 0.25f);  // no such slot
  // Still one sample after two calls: the unknown name fly touches no clip, and the replaced idle
  // clip is not sampled either.
  EXPECT_EQ(idle2->sampleCount, 1);
  EXPECT_EQ(idle2->lastSampledObjectId, anim->gameObject()->GetInstanceID());
  EXPECT_FLOAT_EQ(idle2->lastSampledTime, 0.25f);
  EXPECT_EQ(idle->sampleCount, 0);

  EXPECT_TRUE(Game::AnimatorExtensions::HasParamter(anim, "speed"));
  EXPECT_TRUE(Game::AnimatorExtensions::HasParamter(anim, Engine::Animator::StringToHash("speed")));
  EXPECT_FALSE(Game::AnimatorExtensions::HasParamter(anim, "jump"));
}

class SwitcherTest : public AnimationSwitchingTest {
 protected:
  Game::AnimationSwitcher* MakeSwitcher(std::vector<float> weights, float length = 0.1f) {
    auto* go = Engine::GameObject::Create("prop");
    // Kept inactive while it is filled, so activation finds clips, weights and seed in place.
    go->SetActive(false);
    auto* s = go->AddComponent<Game::AnimationSwitcher>();
    for (std::size_t i = 0; i < weights.size(); ++i)
      s->clips.push_back(Clip("c" + std::to_string(i), length));
    // Moved only now because the loop above reads weights.size().
    s->weights = std::move(weights);
    s->SetSeed(7);
    go->SetActive(true);
    return s;
  }
};

TEST_F(SwitcherTest, TheDrawPicksTheFirstCumulativeWeightAboveIt) {
  Game::AnimationSwitcher* s = MakeSwitcher({1, 0, 3});
  struct Case {
    float r;
    int index;
  };
  // The running sums are 1, 1, 4. At 1.0 the first sum strictly above is 4, index 2, so the zero
  // weight is passed over; at 4.0 nothing lies above and the answer is -1.
  for (const Case& c : {Case{0.0f, 0}, Case{0.99f, 0}, Case{1.0f, 2}, Case{3.99f, 2}, Case{4.0f, -1}})
    EXPECT_EQ(s->Choose(c.r), c.index) << c.r;
  EXPECT_EQ(MakeSwitcher({0, 0, 0})->Choose(0.0f), -1);
}

TEST_F(SwitcherTest, WeightsOneZeroThreeNeverPickTheMiddleAndFavourTheLastThreeToOne) {
  Game::AnimationSwitcher* s = MakeSwitcher({1, 0, 3});
  auto* anim = s->GetComponent<Engine::Animation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->GetClipCount(), 3);
  // States are registered under their index, not under the clip name c2.
  EXPECT_NE(anim->State("2"), nullptr);
  while (s->History().size() < 801) Engine::World::Step(0.1f);
  const auto& h = s->History();
  // The first entry is the starting clip and was not drawn, so it is skipped. With 800 draws left,
  // about 200 zeros and 600 twos are expected; the tolerance accepts 178 to 228 zeros.
  const auto zeros = std::count(h.begin() + 1, h.end(), 0);
  const auto ones = std::count(h.begin() + 1, h.end(), 1);
  const auto twos = std::count(h.begin() + 1, h.end(), 2);
  EXPECT_EQ(ones, 0);
  EXPECT_NEAR(static_cast<double>(twos) / static_cast<double>(zeros), 3.0, 0.5);
  EXPECT_TRUE(anim->IsPlaying(std::to_string(h.back())));
}

TEST_F(SwitcherTest, AllWeightsZeroStopAfterTheFirstClip) {
  Game::AnimationSwitcher* s = MakeSwitcher({0, 0});
  for (int i = 0; i < 20; ++i) Engine::World::Step(0.1f);
  // The first clip plays without a draw; the draw after it finds no sum above zero, and the
  // sequence ends there.
  EXPECT_EQ(s->History(), std::vector<int>{0});
}

TEST_F(SwitcherTest, PlayingAgainReplacesTheRunningSequence) {
  // One-second clips leave room for a single draw in the 1.5 seconds after Play(1): the history is
  // clip 0, clip 1, then the drawn one.
  Game::AnimationSwitcher* s = MakeSwitcher({1, 1}, 1.0f);
  Engine::World::Step(0.1f);  // started: clip 0
  s->Play(1);
  for (int i = 0; i < 15; ++i) Engine::World::Step(0.1f);
  // One sequence drew once after a second; two would have drawn twice.
  EXPECT_EQ(s->History().size(), 3u);
}

}  // namespace
