/*
 * Runs a small state machine through the world's frame loop and compares what its behaviours,
 * parameters and clip events report. SetUp builds one controller with the states Idle, Run and
 * Attack and gives it to a hero's animator. Recorder behaviours write into a log shared through
 * g_log, which the fixture owns. A state's first step enters it at time 0 and later steps advance
 * it, so the expected counts are one step behind the number of World::Step calls. The particle
 * system test at the end stands apart from the fixture and resets the world itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using namespace Engine;

// Points at the running fixture's log and is null outside a test, when Note writes nothing.
std::vector<std::string>* g_log = nullptr;

// Writes "enter:State@t", "update:State@t", "exit:State@t" into the shared log.
struct Recorder : StateMachineBehaviourOf<Recorder> {
  explicit Recorder(std::string s = {}) : state(std::move(s)) {}
  std::string state;
  int updates = 0;
  void Note(const char* what, const AnimatorStateInfo& info) {
    // to_string gives six decimals, and the first four characters keep two of them: 0.25 becomes
    // "0.250000" and then "0.25". The cut does not round.
    if (g_log)
      g_log->push_back(std::string(what) + ":" + state + "@" +
                       std::to_string(info.normalizedTime).substr(0, 4));
  }
  void OnStateEnter(Animator&, const AnimatorStateInfo& i, int) override { Note("enter", i); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& i, int) override {
    ++updates;
    Note("update", i);
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& i, int) override { Note("exit", i); }
};

// Sits on the same object as the animator and keeps each clip event as "function:parameter", in
// the order received.
struct EventSink : MonoBehaviour, IAnimationEventReceiver {
  std::vector<std::string> names;
  void OnAnimationEvent(const AnimationEvent& e) override {
    names.push_back(e.functionName + ":" + e.stringParameter);
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
    g_log = &log;
    idle = std::make_shared<AnimationClip>("idle_clip", 1.0f, true);
    attack = std::make_shared<AnimationClip>("attack_clip", 0.5f, false);
    ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("run", AnimatorControllerParameterType::Bool);
    ctrl->AddParameter("hit", AnimatorControllerParameterType::Trigger);
    ctrl->AddParameter("combo", AnimatorControllerParameterType::Int);
    ctrl->AddParameter("speed", AnimatorControllerParameterType::Float);
    auto& base = ctrl->AddLayer("Base");
    auto& idleState = base.AddState("Idle", idle);
    idleState.AddStateMachineBehaviour(Recorder("Idle"));
    // The 0 is a filler here, since If and IfNot look just at whether the parameter is set.
    idleState.AddTransition("Run").conditions = {{AnimatorConditionMode::If, "run", 0}};
    auto& runState = base.AddState("Run", idle);
    runState.AddStateMachineBehaviour(Recorder("Run"));
    // Both conditions must hold. Speed starts at 0, which is already below 0.5, so clearing "run"
    // is enough unless a test raises the speed.
    runState.AddTransition("Idle").conditions = {{AnimatorConditionMode::IfNot, "run", 0},
                                                 {AnimatorConditionMode::Less, "speed", 0.5f}};
    auto& attackState = base.AddState("Attack", attack);
    attackState.AddStateMachineBehaviour(Recorder("Attack"));
    // Attack has no condition for leaving: it returns to Idle once normalized time reaches 1, the
    // end of its 0.5 s clip.
    auto& back = attackState.AddTransition("Idle");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    // These two can fire from whichever state is current, so a test need not pass through Idle's
    // own transitions to reach Attack or Run.
    base.anyStateTransitions.push_back({"Attack", {{AnimatorConditionMode::If, "hit", 0}}, false, 1});
    base.anyStateTransitions.push_back({"Run", {{AnimatorConditionMode::Equals, "combo", 3}}, false, 1});

    go = GameObject::Create("hero");
    animator = go->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(ctrl);
  }
  // The log dies with the fixture while recorders may still live in the world until the next
  // reset, so the pointer must be cleared here.
  void TearDown() override { g_log = nullptr; }

  std::vector<std::string> log;
  // Idle and Run share the idle clip, so an event added to it would fire in both states.
  AnimationClipPtr idle, attack;
  std::shared_ptr<AnimatorController> ctrl;
  GameObject* go = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StatesEnterUpdateAndExitAsTheFrameLoopSteps) {
  World::Step(0.25f);
  World::Step(0.25f);
  // Takes effect in the next step. That step exits Idle at 0.50 instead of updating it, then
  // enters Run at 0, so the exit is logged before the enter.
  animator->SetBool("run", true);
  World::Step(0.25f);
  World::Step(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter:Idle@0.00", "update:Idle@0.25", "exit:Idle@0.50",
                                           "enter:Run@0.00", "update:Run@0.25"}));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base.Run"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(AnimatorTest, ParametersByNameAndHashDriveTransitions) {
  // Without this step no state has been entered yet.
  World::Step(0.1f);  // enter Idle
  const int combo = Animator::StringToHash("combo");
  animator->SetInteger(combo, 3);
  EXPECT_EQ(animator->GetInteger("combo"), 3);
  World::Step(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));

  // Run goes back only when both conditions hold.
  animator->SetInteger("combo", 0);
  animator->SetFloat("speed", 1.0f);
  World::Step(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
  animator->SetFloat(Animator::StringToHash("speed"), 0.2f);
  World::Step(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  // A trigger is consumed by the transition that used it; exit time brings it back.
  animator->SetTrigger("hit");
  World::Step(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  EXPECT_FALSE(animator->GetBool("hit"));
  // 0.3 s of a 0.5 s clip is normalized time 0.6, short of the exit time. The next 0.3 s makes it
  // 1.2, and Attack is left.
  World::Step(0.3f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).loop);
  World::Step(0.3f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  // Unknown parameters warn and read as zero.
  animator->SetFloat("nope", 1.0f);
  EXPECT_EQ(animator->GetFloat("nope"), 0.0f);
  // The set and the get of the same unknown name give one warning between them, not two.
  EXPECT_EQ(Console::Count(LogType::Warning, "does not exist"), 1u);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNothingAndRestartsWhenEnabledAgain) {
  World::Step(0.1f);
  World::Step(0.1f);
  animator->SetEnabled(false);
  World::Step(0.1f);
  // The two entries are the enter and one update; the step taken while disabled added nothing.
  EXPECT_EQ(log.size(), 2u);
  // Set while disabled on purpose: enabling resets the parameters, so this value is lost and Idle
  // is entered afresh instead of moving on to Run.
  animator->SetBool("run", true);
  animator->SetEnabled(true);
  EXPECT_FALSE(animator->GetBool("run"));  // parameters back to their defaults
  World::Step(0.1f);
  EXPECT_EQ(log.back(), "enter:Idle@0.00");
}

TEST_F(AnimatorTest, ClipEventsFireOncePerCycleAtTheirTimes) {
  auto* sink = go->AddComponent<EventSink>();
  auto event = [](float time, const char* fn, const char* param) {
    AnimationEvent e;
    e.time = time;
    e.functionName = fn;
    e.stringParameter = param;
    return e;
  };
  idle->AddEvent(event(0.0f, "Start", "a"));
  idle->AddEvent(event(0.5f, "Mid", "b"));
  World::Step(0.1f);            // enter at 0: Start
  // The entering step adds no time, so 31 steps make 3.1 s. Mid falls at 0.5, 1.5 and 2.5, and the
  // one at 3.5 is not reached. The extra 0.1 keeps rounding near 3.0 from deciding the result.
  World::StepFrames(31, 0.1f);  // 3.1 s: past the start of the fourth cycle
  int starts = 0, mids = 0;
  // Any name other than "Start:a" counts as a mid, so an unexpected event breaks the count as
  // well.
  for (auto& n : sink->names) (n == "Start:a" ? starts : mids)++;
  EXPECT_EQ(starts, 4);  // at 0, 1, 2, 3
  EXPECT_EQ(mids, 3);
}

TEST_F(AnimatorTest, OverrideControllerSwapsClipsByName) {
  auto fast = std::make_shared<AnimationClip>("fast_attack", 0.2f, false);
  auto over = std::make_shared<AnimatorOverrideController>(ctrl);
  over->Set("attack_clip", fast);
  EXPECT_EQ((*over)["attack_clip"], fast);
  EXPECT_EQ((*over)["idle_clip"], idle);
  EXPECT_EQ((*over)["missing"], nullptr);
  std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>> pairs;
  over->GetOverrides(pairs);
  // One pair per distinct clip: the idle clip serves two states but is listed once.
  ASSERT_EQ(pairs.size(), 2u);

  animator->SetRuntimeAnimatorController(over);
  animator->Play("Attack");
  World::Step(0.1f);
  // Attack now reports the replacement's 0.2 s instead of 0.5 s, while the controller underneath
  // keeps its own clip.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.2f);
  EXPECT_EQ(animator->GetCurrentClip(0), fast);
}

TEST_F(AnimatorTest, EachCopyPlaysItsOwnBehaviours) {
  World::Step(0.1f);
  // The copy is made after the original entered Idle and does not inherit that progress. It spends
  // the next step entering, so after two steps it has 1 update against the original's 2.
  GameObject* copy = Instantiate(go);
  auto* other = copy->GetComponent<Animator>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(copy->Name(), "hero(Clone)");
  World::Step(0.1f);
  World::Step(0.1f);
  EXPECT_EQ(animator->GetBehaviour<Recorder>()->updates, 2);
  EXPECT_EQ(other->GetBehaviour<Recorder>()->updates, 1);
  // Templates in bundles name them by type.
  EXPECT_NE(dynamic_cast<Animator*>(GameObject::Create("t")->AddComponent("Animator")), nullptr);
  EXPECT_NE(dynamic_cast<ParticleSystem*>(GameObject::Create("p")->AddComponent("ParticleSystem")), nullptr);
}

TEST(ParticleSystem, PlaysOnEnableLoopsOrStopsAndClearsWhenDisabled) {
  World::Reset();
  auto* go = GameObject::Create("fx");
  // Keeps the system from starting with default settings before main has been filled in.
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 1.0f;
  ps->main.startLifetime = 0.5f;
  EXPECT_TRUE(ps->isStopped());
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  // Eleven steps make 1.1 s, just past the 1 s duration, so emission has ended. Particles born
  // near the end live 0.5 s longer, which the next six steps outlast.
  World::StepFrames(11, 0.1f);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_TRUE(ps->IsAlive());  // emitted particles still live
  World::StepFrames(6, 0.1f);
  EXPECT_FALSE(ps->IsAlive());

  ps->main.loop = true;
  ps->Play();
  // 2.5 s is more than two durations, so a system that did not loop would have stopped.
  World::StepFrames(25, 0.1f);
  EXPECT_TRUE(ps->isPlaying());
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  // Switching the object off turns a paused system into a stopped one and drops its particles at
  // once.
  go->SetActive(false);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->IsAlive());
}

}  // namespace
