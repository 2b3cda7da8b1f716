/*
 * Steps an animator state machine and checks what the behaviours on its states do: raise named
 * events at entry, at exit or at a point on the timeline, set and reset parameters, or disable the
 * animator. SetUp creates a controller with one empty layer; a test adds the states it needs and
 * calls Spawn for an animator that plays them. Events travel through a dispatcher component on the
 * animator's object, and one raised by a state before that component exists is lost. Parameter
 * copying between animators and clip lookup are covered as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/anim/AnimatorBehaviours.h"
#include "battle/anim/AnimatorEvents.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;
using Velmora::AnimatorExtensions;

class AnimatorEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
    ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("flag", AnimatorControllerParameterType::Bool);
    ctrl->AddParameter("go", AnimatorControllerParameterType::Trigger);
    layer = &ctrl->AddLayer("Base");
  }
  // go is overwritten with the object made last. Animators spawned here share ctrl, but parameter
  // values are kept per animator.
  Animator* Spawn(const char* name = "actor") {
    go = GameObject::Create(name);
    auto* a = go->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(ctrl);
    return a;
  }
  std::shared_ptr<AnimatorController> ctrl;
  AnimatorControllerLayer* layer = nullptr;
  GameObject* go = nullptr;
};

TEST_F(AnimatorEventsTest, ListenUnlistenAndWaitEvent) {
  auto* a = Spawn();
  Velmora::AnimatorStateBehaviour prototype;
  std::vector<std::string> got;
  auto* d = AnimatorExtensions::Dispatcher(a);
  auto h1 = AnimatorExtensions::ListenEvent(
      a, "hit", [&](const std::string& p, const AnimatorStateInfo&) { got.push_back("l1:" + p); });
  AnimatorExtensions::WaitEvent(
      a, "hit", [&](const std::string& p, const AnimatorStateInfo&) { got.push_back("once:" + p); });
  d->DispatchEvent("hit", "a", {});
  d->DispatchEvent("hit", "b", {});
  // Listeners run in the order they were added. The one from WaitEvent is gone after the first
  // dispatch, so b reaches only l1.
  EXPECT_EQ(got, (std::vector<std::string>{"l1:a", "once:a", "l1:b"}));

  AnimatorExtensions::UnlistenEvent(a, "hit", h1);
  EXPECT_FALSE(d->HasEvent("hit"));
  d->DispatchEvent("hit", "c", {});
  EXPECT_EQ(got.size(), 3u);
  // Unknown names are ignored both ways.
  d->UnlistenEvent("never", 42);
  d->DispatchEvent("never", "x", {});
  // A one-shot that dispatches its own event again is not called twice.
  int calls = 0;
  // The entry has to be out of reach before its callback runs; otherwise the inner dispatch would
  // find it again and recurse without end.
  d->WaitEvent("again", [&](const std::string&, const AnimatorStateInfo&) {
    ++calls;
    d->DispatchEvent("again", "", {});
  });
  d->DispatchEvent("again", "", {});
  EXPECT_EQ(calls, 1);
}

// Listeners added under a key (a script's callback) go by that key, the last one first;
// a name whose keyed listeners are all gone has no event left.
TEST_F(AnimatorEventsTest, KeyedListenersAreRemovedByTheirKey) {
  auto* a = Spawn();
  auto* d = AnimatorExtensions::Dispatcher(a);
  std::vector<std::string> got;
  // tag is copied into the inner lambda because the argument string may be gone by the time the
  // event fires; got is shared by reference.
  auto tagged = [&](const std::string& tag) {
    return [&got, tag](const std::string& p, const AnimatorStateInfo&) { got.push_back(tag + p); };
  };
  // Both hold 0: the key is the address, and two objects have two addresses.
  const int keyA = 0, keyB = 0;
  AnimatorExtensions::ListenEvent(a, "hit", tagged("a1:"), &keyA);
  AnimatorExtensions::ListenEvent(a, "hit", tagged("b:"), &keyB);
  AnimatorExtensions::ListenEvent(a, "hit", tagged("a2:"), &keyA);
  EXPECT_TRUE(AnimatorExtensions::UnlistenEvent(a, "hit", &keyA));  // a2, added last
  d->DispatchEvent("hit", "x", {});
  EXPECT_EQ(got, (std::vector<std::string>{"a1:x", "b:x"}));
  EXPECT_FALSE(AnimatorExtensions::UnlistenEvent(a, "miss", &keyA));
  EXPECT_TRUE(AnimatorExtensions::UnlistenEvent(a, "hit", &keyA));
  // No listener of keyA is left, so the answer is false although b still listens under the same
  // name.
  EXPECT_FALSE(AnimatorExtensions::UnlistenEvent(a, "hit", &keyA));
  EXPECT_TRUE(AnimatorExtensions::UnlistenEvent(a, "hit", &keyB));
  EXPECT_FALSE(d->HasEvent("hit"));
  // Removal by handle forgets the key too.
  const auto h = d->ListenEvent("hit", tagged("c:"), &keyA);
  d->UnlistenEvent("hit", h);
  EXPECT_FALSE(d->UnlistenEvent("hit", &keyA));
}

TEST_F(AnimatorEventsTest, StateEnterAndExitActionsReachListenersAndAreLostWithoutDispatcher) {
  auto& idle = layer->AddState("Idle");
  Velmora::AnimatorStateBehaviour b;
  b.enterActions = {{"enter", "idle"}};
  b.exitActions = {{"leave", "idle"}};
  idle.AddStateMachineBehaviour(b);
  idle.AddTransition("Attack").conditions = {{AnimatorConditionMode::If, "go", 0}};
  Velmora::AnimatorStateBehaviour attack;
  attack.enterActions = {{"enter", "attack"}};
  layer->AddState("Attack").AddStateMachineBehaviour(attack);

  auto* a = Spawn();
  World::Step(0.1f);  // enters Idle: nobody listens yet, the event is lost without error
  // Entering a state does not create the dispatcher; the ListenEvent calls below do.
  EXPECT_EQ(go->GetComponent<Velmora::AnimatorEventDispatcher>(), nullptr);
  EXPECT_EQ(Console::Count(LogType::Error), 0u);

  std::vector<std::string> got;
  AnimatorExtensions::ListenEvent(a, "enter", [&](const std::string& p, const AnimatorStateInfo& info) {
    got.push_back(p + (info.IsName("Attack") ? "@Attack" : "@Idle"));
  });
  AnimatorExtensions::ListenEvent(
      a, "leave", [&](const std::string& p, const AnimatorStateInfo&) { got.push_back("left " + p); });
  a->SetTrigger("go");
  World::Step(0.1f);
  // Within one step the exit action of Idle comes before the enter action of Attack, and the enter
  // listener gets the info of the state being entered.
  EXPECT_EQ(got, (std::vector<std::string>{"left idle", "attack@Attack"}));
}

// Counts timeline firings over many cycles of a looping one-second state.
struct TimelineCase {
  float step;
  float point;
};

class TimelineLoop : public AnimatorEventsTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(TimelineLoop, FiresExactlyOncePerCycle) {
  auto clip = std::make_shared<AnimationClip>("loop", 1.0f, true);
  Velmora::AnimatorTimelineBehaviour tl;
  tl.timelineEvents.push_back({GetParam().point, {"tick", ""}, -1, 0});
  layer->AddState("Loop", clip).AddStateMachineBehaviour(tl);
  auto* a = Spawn();
  int fired = 0;
  AnimatorExtensions::ListenEvent(a, "tick", [&](const std::string&, const AnimatorStateInfo&) { ++fired; });
  // This step only enters the state, at normalised time 0; the clip advances from the next one.
  World::Step(GetParam().step);  // enter
  // Run until just before the 101st occurrence.
  while (a->GetCurrentAnimatorStateInfo(0).normalizedTime + GetParam().step < 100.0f + GetParam().point)
    World::Step(GetParam().step);
  // Time stops short of 100 + point, so the crossings are point, point + 1, up to point + 99:
  // exactly 100. For a point of 1.2 the first is at 1.2, in the second cycle, and the last at
  // 100.2.
  EXPECT_EQ(fired, 100);
}

// Steps of 0.3 and 0.07 do not divide a cycle evenly, so the point is usually jumped over rather
// than hit. 0.0 coincides with the state's entry, 0.95 lies three 1/60 steps before the wrap, and
// 1.2 lies past the first cycle.
INSTANTIATE_TEST_SUITE_P(Steps, TimelineLoop,
                         ::testing::Values(TimelineCase{1.0f / 30, 0.5f}, TimelineCase{0.3f, 0.5f},
                                           TimelineCase{0.07f, 0.0f}, TimelineCase{1.0f / 60, 0.95f},
                                           TimelineCase{0.3f, 1.2f}));

TEST_F(AnimatorEventsTest, TimelineInNonLoopingStateFiresOnce) {
  auto clip = std::make_shared<AnimationClip>("once", 1.0f, false);
  Velmora::AnimatorTimelineBehaviour tl;
  tl.timelineEvents.push_back({0.5f, {"tick", ""}, -1, 0});
  layer->AddState("Once", clip).AddStateMachineBehaviour(tl);
  auto* a = Spawn();
  int fired = 0;
  AnimatorExtensions::ListenEvent(a, "tick", [&](const std::string&, const AnimatorStateInfo&) { ++fired; });
  World::StepFrames(100, 0.1f);
  EXPECT_EQ(fired, 1);
}

TEST_F(AnimatorEventsTest, BoolResetAndDisableBehaviours) {
  auto& s = layer->AddState("S", std::make_shared<AnimationClip>("c", 1.0f, false));
  Velmora::AnimatorBoolBehaviour bools;
  bools.enterSets = {{"flag", true, 0}};
  bools.exitSets = {{"flag", false, 0}};
  s.AddStateMachineBehaviour(bools);
  Velmora::AnimatorResetBehaviour resets;
  resets.enterResets = {"go"};
  s.AddStateMachineBehaviour(resets);
  Velmora::AnimatorDisableBehaviour off;
  // The clip lasts one second, so normalised time equals the seconds since entry, and 0.5 falls
  // between the updates at 0.4 and 0.6.
  off.normalizeTime = 0.5f;
  s.AddStateMachineBehaviour(off);
  auto* a = Spawn();
  // Set before the first step, so the trigger is pending when S is entered and enterResets clears
  // it.
  a->SetTrigger("go");
  World::Step(0.2f);  // enter
  EXPECT_TRUE(a->GetBool("flag"));
  EXPECT_FALSE(a->GetBool("go"));
  World::Step(0.2f);  // 0.2
  World::Step(0.2f);  // 0.4
  World::Step(0.2f);  // 0.6: reached
  EXPECT_TRUE(a->Enabled());
  World::Step(0.2f);  // the update after: off
  EXPECT_FALSE(a->Enabled());
}

TEST_F(AnimatorEventsTest, SynchronizerCopiesListedParameters) {
  ctrl->AddParameter("n", AnimatorControllerParameterType::Int);
  ctrl->AddParameter("f", AnimatorControllerParameterType::Float);
  layer->AddState("S");
  auto* leader = Spawn("leader");
  auto* follower_go = GameObject::Create("follower");
  // Inactive until the source and the lists are set, so the synchroniser starts with its
  // configuration complete.
  follower_go->SetActive(false);
  auto* follower = follower_go->AddComponent<Animator>();
  follower->SetRuntimeAnimatorController(ctrl);
  auto* sync = follower_go->AddComponent<Velmora::AnimatorSynchronizer>();
  sync->SourceAnimator(leader);
  sync->booleanParams = {"flag"};
  sync->integerParams = {"n"};
  sync->floatParams = {};
  follower_go->SetActive(true);
  leader->SetBool("flag", true);
  leader->SetInteger("n", 7);
  leader->SetFloat("f", 2.0f);
  World::Step(0.1f);
  EXPECT_TRUE(follower->GetBool("flag"));
  EXPECT_EQ(follower->GetInteger("n"), 7);
  // f is on the controller but not in floatParams, so the leader's 2.0 stays behind.
  EXPECT_EQ(follower->GetFloat("f"), 0.0f);
}

TEST_F(AnimatorEventsTest, GetAnimationClipThroughControllerOrOverride) {
  auto run = std::make_shared<AnimationClip>("run");
  auto sprint = std::make_shared<AnimationClip>("sprint");
  layer->AddState("Run", run);
  auto bare = GameObject::Create("bare")->AddComponent<Animator>();
  EXPECT_EQ(AnimatorExtensions::GetAnimationClip(bare, "run"), nullptr);
  auto* a = Spawn();
  EXPECT_EQ(AnimatorExtensions::GetAnimationClip(a, "run"), run);
  EXPECT_EQ(AnimatorExtensions::GetAnimationClip(a, "walk"), nullptr);
  auto over = std::make_shared<AnimatorOverrideController>(ctrl);
  // The key is the name of the original clip; the lookup for run then yields sprint.
  over->Set("run", sprint);
  a->SetRuntimeAnimatorController(over);
  EXPECT_EQ(AnimatorExtensions::GetAnimationClip(a, "run"), sprint);
}

}  // namespace
