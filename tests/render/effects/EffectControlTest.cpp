#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "render/effects/EffectControl.h"

namespace {

using Engine::GameObject;
using Engine::World;
using Velmora::EffectControl;
using State = Velmora::EffectControl::State;

// An effect root with a particle system, an animator, a player that plays by itself and
// one that is played by hand, each on its own child.
class EffectControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    root = GameObject::Create("Effect");
    root->SetActive(false);
    particles = Child("Sparks")->AddComponent<Engine::ParticleSystem>();
    particles->main.playOnAwake = false;
    animator = Child("Rig")->AddComponent<Engine::Animator>();
    autoPlayer = Child("Glow")->AddComponent<Engine::Animation>();
    autoPlayer->SetClip(std::make_shared<Engine::AnimationClip>("pulse", 10.0f, true));
    handPlayer = Child("Ring")->AddComponent<Engine::Animation>();
    handPlayer->SetPlayAutomatically(false);
    handPlayer->SetClip(std::make_shared<Engine::AnimationClip>("spin", 10.0f, true));
    effect = root->AddComponent<EffectControl>();
    root->SetActive(true);
  }
  void TearDown() override { World::Reset(); }

  GameObject* Child(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(root->transform());
    return go;
  }
  void Configure(float delay, float duration, float fadeout) {
    effect->delay = delay;
    effect->duration = duration;
    effect->fadeout = fadeout;
  }
  // Records the frame numbers at which the events fire (re-subscribing each run).
  void Listen() {
    effect->FadeoutEvent.Add([this] { fadeouts.push_back(frame); });
    effect->FinishEvent.Add([this] { finishes.push_back(frame); });
  }
  void StepFrame(float dt = 0.25f) {
    ++frame;
    World::Step(dt);
  }

  GameObject* root = nullptr;
  Engine::ParticleSystem* particles = nullptr;
  Engine::Animator* animator = nullptr;
  Engine::Animation* autoPlayer = nullptr;
  Engine::Animation* handPlayer = nullptr;
  EffectControl* effect = nullptr;
  int frame = 0;
  std::vector<int> fadeouts;
  std::vector<int> finishes;
};

TEST_F(EffectControlTest, DelayDurationAndFadeoutRunOnEffectTimeAtThePlaybackSpeed) {
  Configure(0.5f, 2.0f, 1.0f);
  effect->SetPlaybackSpeed(2);
  EXPECT_FLOAT_EQ(particles->main.simulationSpeed, 2.0f);
  EXPECT_FLOAT_EQ(animator->speed, 2.0f);
  EXPECT_FLOAT_EQ(autoPlayer->State("pulse")->speed, 2.0f);
  EXPECT_FLOAT_EQ(handPlayer->State("spin")->speed, 2.0f);
  handPlayer->Stop();
  Listen();
  effect->Play();
  EXPECT_EQ(effect->CurrentState(), State::Pending);

  // Frames of 0.25 s at speed 2: start at 0.25 s, fade-out at 1 s, finish at 1.5 s.
  struct Expect {
    State state;
    bool partsPlaying;
  };
  const Expect frames[] = {
      {State::Playing, true},    {State::Playing, true},    {State::Playing, true},
      {State::FadingOut, false}, {State::FadingOut, false}, {State::Stopped, false},
  };
  for (const Expect& e : frames) {
    StepFrame();
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(effect->CurrentState(), e.state);
    EXPECT_EQ(particles->isPlaying(), e.partsPlaying);
    EXPECT_EQ(animator->gameObject()->ActiveSelf(), e.partsPlaying);
    EXPECT_EQ(autoPlayer->gameObject()->ActiveSelf(), e.partsPlaying);
    EXPECT_EQ(handPlayer->IsPlaying("spin"), e.partsPlaying);
    EXPECT_TRUE(handPlayer->gameObject()->ActiveSelf());  // played by hand: stopped, not hidden
  }
  EXPECT_EQ(fadeouts, std::vector<int>{4});
  EXPECT_EQ(finishes, std::vector<int>{6});
  EXPECT_FLOAT_EQ(effect->Elapsed(), 3.0f);
}

TEST_F(EffectControlTest, EventsFireOncePerSubscriberAndKeepThoseAddedWhileFiring) {
  Configure(0, 0.5f, 0.5f);
  int fadeoutCalls = 0;
  int lateCalls = 0;
  effect->FadeoutEvent.Add([&] { ++fadeoutCalls; });
  // A finish listener that subscribes the next run's listener while it is being called.
  effect->FinishEvent.Add([&] { effect->FinishEvent.Add([&] { ++lateCalls; }); });

  effect->Play();
  World::StepFrames(4, 0.25f);
  EXPECT_TRUE(effect->IsStopped());
  EXPECT_EQ(fadeoutCalls, 1);
  EXPECT_EQ(lateCalls, 0);
  EXPECT_EQ(effect->FinishEvent.Count(), 1u);

  effect->Reset();
  effect->Play();
  World::StepFrames(4, 0.25f);
  EXPECT_EQ(fadeoutCalls, 1);  // dropped after the first run
  EXPECT_EQ(lateCalls, 1);
  EXPECT_TRUE(effect->FinishEvent.Empty());
}

TEST_F(EffectControlTest, PlayFromTheFadeoutListenerHoldsOffTheFinish) {
  Configure(0, 0.5f, 0.0f);  // fade-out and finish would fall in the same frame
  effect->FadeoutEvent.Add([&] { effect->Play(); });
  Listen();
  effect->Play();
  StepFrame();
  StepFrame();
  EXPECT_EQ(effect->CurrentState(), State::Pending);
  EXPECT_EQ(fadeouts, std::vector<int>{2});
  EXPECT_TRUE(finishes.empty());
  EXPECT_EQ(effect->FinishEvent.Count(), 1u);  // still waiting for a finish

  // The next frame starts the parts and, with the time already past the end, ends the run.
  StepFrame();
  EXPECT_TRUE(effect->IsStopped());
  EXPECT_EQ(finishes, std::vector<int>{3});
}

TEST_F(EffectControlTest, PauseAndResumeOnlyFromTheirStates) {
  Configure(0.5f, 2.0f, 1.0f);
  effect->SetPlaybackSpeed(1.5f);
  effect->Play();
  effect->Pause();  // Pending: nothing
  EXPECT_EQ(effect->CurrentState(), State::Pending);
  StepFrame();
  StepFrame();
  ASSERT_EQ(effect->CurrentState(), State::Playing);
  effect->Resume();  // not paused: nothing
  EXPECT_EQ(effect->CurrentState(), State::Playing);

  effect->Pause();
  EXPECT_TRUE(effect->IsPaused());
  EXPECT_TRUE(particles->isPaused());
  EXPECT_FLOAT_EQ(animator->speed, 0.0f);
  EXPECT_FLOAT_EQ(autoPlayer->State("pulse")->speed, 0.0f);
  const float frozen = effect->Elapsed();
  World::StepFrames(20, 0.25f);
  EXPECT_FLOAT_EQ(effect->Elapsed(), frozen);

  effect->Resume();
  EXPECT_EQ(effect->CurrentState(), State::Playing);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_FLOAT_EQ(animator->speed, 1.5f);
  EXPECT_FLOAT_EQ(handPlayer->State("spin")->speed, 1.5f);

  World::StepFrames(4, 0.25f);  // 0.75 s + 4 × 0.375 s: past the duration, not the fade-out
  ASSERT_EQ(effect->CurrentState(), State::FadingOut);
  effect->Pause();  // fading out: nothing
  EXPECT_EQ(effect->CurrentState(), State::FadingOut);
}

TEST_F(EffectControlTest, PlayWithoutResetAfterARunStartsAndStopsThePartsInOneFrame) {
  Configure(0, 0.5f, 0.25f);
  effect->Play();
  World::StepFrames(3, 0.25f);
  ASSERT_TRUE(effect->IsStopped());

  Listen();
  effect->Play();
  StepFrame();
  EXPECT_TRUE(effect->IsStopped());
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_EQ(fadeouts, std::vector<int>{1});
  EXPECT_EQ(finishes, std::vector<int>{1});

  // From time zero after Reset; a looping effect plays on past its duration.
  effect->Reset();
  effect->SetIsLooping(true);
  effect->Play();
  World::StepFrames(10, 0.25f);
  EXPECT_EQ(effect->CurrentState(), State::Playing);
  EXPECT_TRUE(particles->isPlaying());
  effect->Stop();
  EXPECT_TRUE(effect->IsStopped());
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_FLOAT_EQ(effect->Elapsed(), 2.5f);  // Stop keeps the time
}

TEST_F(EffectControlTest, DestroyedPartsAreSkipped) {
  Configure(0, 0.5f, 0.25f);
  effect->Play();
  StepFrame();  // the animators and players are looked up when the parts first start
  Engine::Object::DestroyImmediate(animator->gameObject());
  Engine::Object::DestroyImmediate(particles);
  Engine::Object::DestroyImmediate(autoPlayer);
  effect->SetPlaybackSpeed(3);
  World::StepFrames(3, 0.25f);
  EXPECT_TRUE(effect->IsStopped());
  EXPECT_FALSE(handPlayer->isPlaying());
}

}  // namespace
