/*
 * Checks what the cut-scene tracks do to the objects they control: animator actions, custom
 * events, screen fades and the walking path of an agent. The track tests build a timeline in code
 * or parse it from JSON text, bind its track where needed, and let a PlayableDirector evaluate it,
 * either at a time set by hand or by stepping the world. Results are then read from the animator,
 * the handle or the recorded GUI draws. The fade blend and the path cache are tested directly,
 * without a director, the latter on a fake navigation mesh that counts its path requests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/timeline/NavMeshAgentControlBehaviour.h"
#include "battle/timeline/TimelineNavigation.h"
#include "battle/timeline/TimelineTracks.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;
using namespace Game;

// The director sits on a child of the object that carries the handle, so events and fades have to
// find the handle further up the hierarchy. The asset starts without tracks and is not yet given
// to the director; each test that uses it does both.
class TimelineTracksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    story = GameObject::Create("Story");
    handle = story->AddComponent<TimelineHandle>();
    auto* child = GameObject::Create("Director");
    child->transform()->SetParent(story->transform());
    director = child->AddComponent<PlayableDirector>();
    handle->director = Ref<PlayableDirector>(director);
    asset = std::make_shared<TimelineAsset>();
    asset->fixedDuration = 5.0;
  }
  GameObject* story = nullptr;
  TimelineHandle* handle = nullptr;
  PlayableDirector* director = nullptr;
  std::shared_ptr<TimelineAsset> asset;
};

// The clip fades in over 1 s from t = 0, so its weight is the time: 0.3, 0.6, 0.9.
TEST_F(TimelineTracksTest, AnimatorClipActsOnceAboveHalfWeightAndAgainOnReplay) {
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->AddParameter("count", AnimatorControllerParameterType::Int);
  ctrl->AddLayer("Base").AddState("Idle");
  auto* animator = GameObject::Create("Hero")->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(ctrl);

  // Each act adds one to the parameter.
  struct Count final : AnimatorControlBehaviourOf<Count> {
    // Reads and writes back the animator's own parameter, so the count outlives a Stop of the
    // director and adds up over replays.
    void Action(Animator& a) override { a.SetInteger("count", a.GetInteger("count") + 1); }
  };
  auto* track = asset->AddTrack<AnimatorControlTrack>("Hero");
  TimelineClip clip;
  clip.duration = 2;
  // The one-second ease-in makes the weight equal to the time, which puts the crossing of one half
  // between the steps at 0.3 and 0.6.
  clip.easeInDuration = 1;
  clip.asset = std::make_shared<AnimatorControlClip>(std::make_unique<Count>());
  track->clips.push_back(clip);
  TimelineClip faint = clip;  // stays under one half
  faint.start = 3;
  faint.duration = 1;
  // The ease-in is longer than the clip: at 3.9 s the weight is 0.9 / 2.5 = 0.36, and even at the
  // clip's end it would be only 1 / 2.5 = 0.4.
  faint.easeInDuration = 2.5;
  track->clips.push_back(faint);
  director->SetGenericBinding(track, animator->gameObject());
  director->SetPlayableAsset(asset);
  director->Play();

  struct Step {
    double time;
    int count;
  };
  // The count rises at 0.6 and must stay there at 0.9 and 1.5, although the weight is still above
  // one half. The last step lies in the faint clip, which must add nothing.
  const Step steps[] = {{0.3, 0}, {0.6, 1}, {0.9, 1}, {1.5, 1}, {3.9, 1}};
  for (const auto& s : steps) {
    director->SetTime(s.time);
    director->Evaluate();
    EXPECT_EQ(animator->GetInteger("count"), s.count) << "at " << s.time;
  }
  // Stopping and playing again lets the clip act once more, so the same 0.6 s now brings the count
  // from 1 to 2.
  director->Stop();
  director->Play();
  director->SetTime(0.6);
  director->Evaluate();
  EXPECT_EQ(animator->GetInteger("count"), 2);
}

// Reads one track with eight kinds of action from text and evaluates it once. No clip states a
// start or length, so they all rely on defaults that cover 0.5 s.
TEST_F(TimelineTracksTest, AnimatorActionsReachTheAnimator) {
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->AddParameter("run", AnimatorControllerParameterType::Bool);
  ctrl->AddParameter("speed", AnimatorControllerParameterType::Float);
  ctrl->AddLayer("Base").AddState("Idle");
  ctrl->AddLayer("Upper").AddState("Aim");
  auto* animator = GameObject::Create("Hero")->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(ctrl);
  auto* look = GameObject::Create("Look");
  look->transform()->SetPosition({1, 2, 3});
  // The clip below names its look-at object only by the key "look"; the director resolves that key
  // to this object, whose position must reach the rig.
  director->SetReferenceValue("look", look);

  // Each test that reads a document registers the track types before it parses.
  RegisterTimelineTrackTypes();
  std::string error;
  auto data =
      TimelineAsset::FromText(R"({"tracks": [{"type": "AnimatorControlTrack", "name": "Hero", "clips": [
      {"asset": {"type": "SetBoolAnimatorControlClip", "BoolName": "run", "Value": true}},
      {"asset": {"type": "SetFloatAnimatorControlClip", "FloatName": "speed", "Value": 2.5}},
      {"asset": {"type": "SetLayerWeightAnimatorControlClip", "LayerIndex": 1, "Weight": 0.75}},
      {"asset": {"type": "SetIKPositionAnimatorControlClip", "Goal": 2, "GoalPosition": [4, 5, 6]}},
      {"asset": {"type": "SetLookAtPositionAnimatorControlClip", "LookAtPosition": "look"}},
      {"asset": {"type": "SetLookAtWeightAnimatorControlClip", "Weight": 0.5}},
      {"asset": {"type": "SetTargetAnimatorControlClip", "TargetIndex": 4, "TargetNormalizedTime": 0.25}},
      {"asset": {"type": "LookAtTargetAnimatorControlClip"}}]}]})",
                              "actions", error);
  ASSERT_TRUE(data) << error;
  director->SetGenericBinding(data->tracks[0].get(), animator);  // the animator itself binds too
  director->Play(data);
  director->SetTime(0.5);
  director->Evaluate();
  EXPECT_TRUE(animator->GetBool("run"));
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.5f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.75f);
  // Goals and targets are numbered differently: goal 2 and target index 4 both mean the left hand.
  EXPECT_EQ(animator->rig().Of(AvatarIKGoal::LeftHand).position, glm::vec3(4, 5, 6));
  EXPECT_EQ(animator->rig().lookAtPosition, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(animator->rig().lookAtWeight, 0.5f);
  // The document gives only Weight for the look-at action; the head weight of 1 and the clamp
  // weight of 0.5 are the clip's defaults.
  EXPECT_FLOAT_EQ(animator->rig().headWeight, 1.0f);
  EXPECT_FLOAT_EQ(animator->rig().clampWeight, 0.5f);
  EXPECT_EQ(animator->rig().target, AvatarTarget::LeftHand);

  // An index past the last goal fails the whole document, and the error gives the range allowed.
  EXPECT_FALSE(TimelineAsset::FromText(
      R"({"tracks": [{"type": "AnimatorControlTrack", "name": "H", "clips": [{"asset": {"type": "SetIKPositionAnimatorControlClip", "Goal": 9}}]}]})",
      "bad", error));
  EXPECT_NE(error.find("\"Goal\" is not 0 to 3"), std::string::npos) << error;
}

// One clip of each action, read from a cut-scene document and played on a fresh animator
// with two layers: what each action leaves on the state machine.
TEST_F(TimelineTracksTest, EachActionFromADocumentActsOnTheAnimator) {
  RegisterTimelineTrackTypes();
  // All cases share this controller. "Run" exists only on layer 0 and "Aim" only on layer 1, so
  // the state that is entered shows which layer an action reached.
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->AddParameter("count", AnimatorControllerParameterType::Int);
  ctrl->AddParameter("jump", AnimatorControllerParameterType::Trigger);
  auto& base = ctrl->AddLayer("Base");
  base.AddState("Idle");
  base.AddState("Run");
  auto& upper = ctrl->AddLayer("Upper");
  upper.AddState("Rest");
  upper.AddState("Aim");
  auto stateOf = [](const Animator& a, int layer) { return a.GetCurrentAnimatorStateInfo(layer); };

  struct Case {
    const char* asset;
    std::function<void(const Animator&)> check;
  };
  const Case cases[] = {
      {R"({"type": "CrossFadeAnimatorAnimatorControlClip", "AnimationStateName": "Aim",
           "TransitionDuration": 0.25, "Layer": 1, "NormalizedTime": 0.5})",
       [&](const Animator& a) {
         EXPECT_EQ(a.CrossFadeCount(), 1);
         EXPECT_EQ(a.LastCrossFade().state, "Aim");
         EXPECT_FLOAT_EQ(a.LastCrossFade().duration, 0.25f);
         EXPECT_EQ(a.LastCrossFade().layer, 1);
         // The target already counts as the current state although the fade lasts 0.25 s and the
         // animator is advanced by zero time.
         EXPECT_TRUE(stateOf(a, 1).IsName("Aim"));
         EXPECT_FLOAT_EQ(stateOf(a, 1).normalizedTime, 0.5f);
         EXPECT_TRUE(stateOf(a, 0).IsName("Idle"));
       }},
      {R"({"type": "CrossFadeAnimatorAnimatorControlClip", "AnimationStateName": "Run"})",
       [&](const Animator& a) {  // defaults: one second, any layer, from the state's start
         EXPECT_FLOAT_EQ(a.LastCrossFade().duration, 1.0f);
         // With layer -1 the state is found by its name, here on the base layer.
         EXPECT_EQ(a.LastCrossFade().layer, -1);
         EXPECT_TRUE(stateOf(a, 0).IsName("Run"));
         EXPECT_FLOAT_EQ(stateOf(a, 0).normalizedTime, 0.0f);
       }},
      {R"({"type": "PlayMecanimAnimationAnimatorControlClip", "StateName": "Aim", "Layer": 1,
           "Normalizedtime": 0.25})",
       [&](const Animator& a) {
         // Playing a state leaves the cross-fade count at zero, which tells this action from the
         // one above.
         EXPECT_EQ(a.CrossFadeCount(), 0);
         EXPECT_TRUE(stateOf(a, 1).IsName("Aim"));
         EXPECT_FLOAT_EQ(stateOf(a, 1).normalizedTime, 0.25f);
       }},
      {R"({"type": "PlayMecanimAnimationAnimatorControlClip", "StateName": "Run"})",
       [&](const Animator& a) {
         EXPECT_TRUE(stateOf(a, 0).IsName("Run"));
         EXPECT_FLOAT_EQ(stateOf(a, 0).normalizedTime, 0.0f);
       }},
      {R"({"type": "SetIntegerAnimatorControlClip", "IntegerName": "count", "Value": -7})",
       [](const Animator& a) { EXPECT_EQ(a.GetInteger("count"), -7); }},
      {R"({"type": "SetTriggerAnimatorControlClip", "TriggerName": "jump"})",
       [](const Animator& a) { EXPECT_TRUE(a.GetBool("jump")); }},
      {R"({"type": "SetIKPositionWeightAnimatorControlClip", "Goal": 1, "Value": 0.4})",
       [](const Animator& a) {
         // Goal 1 is the right foot. The left foot is checked as well, to show that only the named
         // goal changes.
         EXPECT_FLOAT_EQ(a.rig().Of(AvatarIKGoal::RightFoot).positionWeight, 0.4f);
         EXPECT_FLOAT_EQ(a.rig().Of(AvatarIKGoal::LeftFoot).positionWeight, 0.0f);
       }},
      {R"({"type": "SetIKRotationAnimatorControlClip", "Goal": 3, "GoalRotation": [0, 0.6, 0, 0.8]})",
       [](const Animator& a) {  // written x, y, z, w
         // The rotation has length 1 (0.36 + 0.64), so normalising would not alter it. The
         // different values of y and w would expose a reader that took w first.
         const glm::quat q = a.rig().Of(AvatarIKGoal::RightHand).rotation;
         EXPECT_FLOAT_EQ(q.w, 0.8f);
         EXPECT_FLOAT_EQ(q.y, 0.6f);
         EXPECT_FLOAT_EQ(q.x, 0.0f);
       }},
      {R"({"type": "SetIKRotationWeightAnimatorControlClip", "Goal": 0, "Value": 0.8})",
       [](const Animator& a) {
         EXPECT_FLOAT_EQ(a.rig().Of(AvatarIKGoal::LeftFoot).rotationWeight, 0.8f);
         // Position and rotation weights are separate, so setting one for a goal must leave the
         // other at zero.
         EXPECT_FLOAT_EQ(a.rig().Of(AvatarIKGoal::LeftFoot).positionWeight, 0.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    // A new animator for each case keeps parameters, rig values and the cross-fade count of
    // earlier cases out of the checks.
    auto* animator = GameObject::Create("Hero")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(ctrl);
    animator->Evaluate(0);  // in the layers' default states
    std::string error;
    // The case supplies only the clip's asset. The text around it opens the document, track and
    // clip, and the tail closes them in reverse order. The std::string at the front is what makes
    // joining the C strings with + possible.
    auto data = TimelineAsset::FromText(
        std::string(R"({"tracks": [{"type": "AnimatorControlTrack", "name": "Hero", "clips": [{"asset": )") +
            c.asset + "}]}]}",
        "action", error);
    ASSERT_TRUE(data) << error;
    director->SetGenericBinding(data->tracks[0].get(), animator->gameObject());
    director->Play(data);
    director->SetTime(0.5);
    director->Evaluate();
    animator->Evaluate(0);  // a played state is entered on the animator's next step
    c.check(*animator);
    // The director is shared by the cases, so it is stopped before the next document is bound and
    // played.
    director->Stop();
  }
}

// Numbers a field cannot hold are refused by the clip's reader, naming the field; none is
// converted.
TEST_F(TimelineTracksTest, ClipFieldsRefuseNumbersTheirTypeCannotHold) {
  RegisterTimelineTrackTypes();
  struct Case {
    const char* asset;
    const char* error;
  };
  // The values sit past the limits in different ways. 4294967296 is 2^32 and would wrap to 0, a
  // valid layer, if it were cut to 32 bits; 18446744073709551615 is 2^64 - 1 and does not fit a
  // signed 64-bit integer either; -1e39 fits a double but not a float, whose largest magnitude is
  // about 3.4e38.
  const Case cases[] = {
      {R"({"type": "SetIntegerAnimatorControlClip", "Value": 1e300})", "\"Value\" is out of range"},
      {R"({"type": "SetIntegerAnimatorControlClip", "Value": 18446744073709551615})",
       "\"Value\" is out of range"},
      {R"({"type": "SetIntegerAnimatorControlClip", "Value": "7"})", "\"Value\" is not a number"},
      {R"({"type": "PlayMecanimAnimationAnimatorControlClip", "Layer": -1e300})",
       "\"Layer\" is out of range"},
      {R"({"type": "SetLayerWeightAnimatorControlClip", "LayerIndex": 4294967296})",
       "\"LayerIndex\" is out of range"},
      {R"({"type": "SetIKPositionWeightAnimatorControlClip", "Goal": 1e300})", "\"Goal\" is out of range"},
      {R"({"type": "SetTargetAnimatorControlClip", "TargetIndex": -1e300})",
       "\"TargetIndex\" is out of range"},
      {R"({"type": "SetFloatAnimatorControlClip", "Value": 1e300})",
       "\"Value\" is outside the range of a float"},
      {R"({"type": "CrossFadeAnimatorAnimatorControlClip", "NormalizedTime": -1e39})",
       "\"NormalizedTime\" is outside the range of a float"},
      {R"({"type": "SetIKPositionAnimatorControlClip", "GoalPosition": [0, 1e300, 0]})",
       "\"GoalPosition\" is outside the range of a float"},
      {R"({"type": "SetIKRotationAnimatorControlClip", "GoalRotation": [0, 0, "a", 1]})",
       "\"GoalRotation\" is not [x, y, z, w]"},
      {R"({"type": "SetBoolAnimatorControlClip", "Value": 1})", "\"Value\" is not a boolean"},
      {R"({"type": "SetBoolAnimatorControlClip", "BoolName": 3})", "\"BoolName\" is not a string"},
      {R"({"type": "FadeTextureClip", "StartColor": [0, 0, 1e300, 1]})",
       "\"StartColor\" is outside the range of a float"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(TimelineAsset::FromText(
        std::string(R"({"tracks": [{"type": "AnimatorControlTrack", "name": "Hero", "clips": [{"asset": )") +
            c.asset + "}]}]}",
        "bad", error))
        << c.asset;
    // The message has to give the clip's index besides the field, so that an author can find the
    // bad entry in a long document.
    EXPECT_NE(error.find("clip 0"), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.asset << " gave " << error;
  }
}

// Three clips follow one another, the middle one with an empty key. That one raises nothing, so
// the handler hears two events from three clips.
TEST_F(TimelineTracksTest, CustomEventsReachTheHandleAboveTheDirectorOnce) {
  std::vector<std::string> keys;
  handle->actionCustom.Add([&](const std::string& k) { keys.push_back(k); });
  auto* track = asset->AddTrack<CustomEventControlTrack>("Events");
  for (const char* key : {"shake", "", "flash"}) {
    auto c = std::make_shared<CustomEventControlClip>();
    c->templateBehaviour.eventKey = key;
    TimelineClip clip;
    // Nothing has played yet, so keys is empty and the number of clips added so far gives the
    // starts 0, 1 and 2.
    clip.start = keys.size() + track->clips.size();
    clip.duration = 0.5;
    clip.asset = c;
    track->clips.push_back(clip);
  }
  director->Play(asset);
  // 3.2 s runs past the end of the last clip at 2.5 s. Each key is heard once although its clip
  // stays active over several frames.
  World::StepSeconds(3.2f, 0.1f);
  EXPECT_EQ(keys, (std::vector<std::string>{"shake", "flash"}));
  director->Stop();
  director->Play();
  World::StepSeconds(0.3f, 0.1f);
  // The replay is only 0.3 s long and reaches just the first clip, which adds one more "shake" to
  // the two keys already there.
  EXPECT_EQ(keys.size(), 3u);
}

// A script that stops the cut-scene from its event handler drops the graph whose mixer is
// still running; the mixer finishes that frame and the next clip is not raised.
TEST_F(TimelineTracksTest, StoppingFromAnEventHandlerEndsTheFrameSafely) {
  int heard = 0;
  // Runs while the director is evaluating the track: the event calls the handler, and the handler
  // stops the same director through the handle.
  handle->actionCustom.Add([&](const std::string&) {
    ++heard;
    handle->Stop();
  });
  auto* track = asset->AddTrack<CustomEventControlTrack>("Events");
  for (const char* key : {"first", "second"}) {
    auto c = std::make_shared<CustomEventControlClip>();
    c->templateBehaviour.eventKey = key;
    TimelineClip clip;
    // With a shared start both clips become due in the same frame, so the second would be heard if
    // the stop took effect only afterwards.
    clip.start = 0.5;  // both at once
    clip.asset = c;
    track->clips.push_back(clip);
  }
  director->SetPlayableAsset(asset);
  handle->Play();
  World::StepSeconds(1.0f, 0.1f);
  // One event, not two: the stop made by the first handler also holds back the clip that was due
  // beside it.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(director->state(), PlayState::Stopped);
}

// Follows a fade from the clip through the mixer to the handle's colour, and from there to the
// rectangle drawn in the GUI pass.
TEST_F(TimelineTracksTest, FadeBlendsAndTheHandleDrawsIt) {
  auto* track = asset->AddTrack<FadeTextureTrack>("Fade");
  auto c = std::make_shared<FadeTextureClip>();
  c->templateBehaviour.StartColor = Color(0, 0, 0, 1);
  c->templateBehaviour.EndColor = Color(0, 0, 0, 0);
  TimelineClip clip;
  clip.duration = 2;
  clip.asset = c;
  track->clips.push_back(clip);
  // The fade covers the whole screen, so the expected rectangle below follows from this
  // resolution.
  Screen::SetResolution(800, 600);
  director->Play(asset);

  // Halfway through the 2 s clip, alpha has gone from 1 to 0.5.
  director->SetTime(1.0);
  director->Evaluate();
  EXPECT_FLOAT_EQ(handle->mFadeColor.a, 0.5f);
  EXPECT_TRUE(handle->mDraw);
  GuiPass::Run();
  ASSERT_EQ(GUI::Draws().size(), 1u);
  EXPECT_EQ(GUI::Draws()[0].rect, Rect(0, 0, 800, 600));
  EXPECT_EQ(GUI::Draws()[0].tint, Color(0, 0, 0, 0.5f));

  // At the clip's end the colour is fully transparent and the handle turns drawing off, so the
  // next GUI pass records no draw.
  director->SetTime(2.0);
  director->Evaluate();
  EXPECT_FLOAT_EQ(handle->mFadeColor.a, 0.0f);
  EXPECT_FALSE(handle->mDraw);
  GuiPass::Run();
  EXPECT_TRUE(GUI::Draws().empty());
}

// Calls the mixer's static Blend with a single input, so no world or director is needed. The
// colour is interpolated by localTime / duration and then scaled by the weight: at 1 of 2 s the
// midpoint is 0.5, and a weight of 0.5 makes it 0.25. A duration of 0 would divide 0 by 0, so that
// case has to give the end colour.
TEST(FadeBlendTest, WeighsEachClipAndAClipOfNoLengthIsAtItsEnd) {
  FadeTextureBehaviour fromBlack;
  fromBlack.StartColor = Color(0, 0, 0, 1);
  fromBlack.EndColor = Color(1, 1, 1, 0);
  struct Case {
    double t, d;
    float w;
    Color expected;
  };
  const Case cases[] = {
      {0, 2, 1, Color(0, 0, 0, 1)}, {1, 2, 1, Color(0.5f, 0.5f, 0.5f, 0.5f)},
      {2, 2, 1, Color(1, 1, 1, 0)}, {1, 2, 0.5f, Color(0.25f, 0.25f, 0.25f, 0.25f)},
      {0, 0, 1, Color(1, 1, 1, 0)},  // no length: the end colour, never NaN
  };
  for (const auto& c : cases) {
    PlayableInput in;
    in.behaviour = &fromBlack;
    in.localTime = c.t;
    in.duration = c.d;
    in.weight = c.w;
    const Color got = FadeTextureMixerBehaviour::Blend(std::span<const PlayableInput>(&in, 1));
    EXPECT_FALSE(std::isnan(got.a)) << c.t << "/" << c.d;
    // Red rises while alpha falls, so checking these two would reveal swapped start and end
    // colours.
    EXPECT_NEAR(got.r, c.expected.r, 1e-6f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-6f) << c.t << "/" << c.d;
  }
}

// A navigation mesh on the plane y = 0 within |x| <= 50, with straight paths.
class FlatNavigation final : public TimelineNavigation {
 public:
  // Counts path requests, refused ones included, so a test can tell a cached answer from a new
  // calculation.
  int paths = 0;
  bool SamplePosition(const glm::vec3& p, float maxDistance, glm::vec3& hit) override {
    // Height is measured against maxDistance, but x has a fixed limit and z none.
    if (std::abs(p.x) > 50 || std::abs(p.y) > maxDistance) return false;
    hit = {p.x, 0, p.z};
    return true;
  }
  bool CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) override {
    ++paths;
    if (std::abs(from.x) > 50 || std::abs(to.x) > 50) return false;
    // The path runs along z first and then along x, so its legs are easy to work out by hand. When
    // a path is refused, corners is left untouched.
    corners = {from, glm::vec3(from.x, 0, to.z), to};
    return true;
  }
};

// Puts FlatNavigation in place of the engine's mesh and gives the agent two markers above the
// plane. The members are public because the cases of NoPathGivesAnEmptyList reach them through a
// reference to this class, which protected access would not allow from the derived test.
class NavMeshAgentControlTest : public ::testing::Test {
 public:
  void SetUp() override {
    World::Reset();
    TimelineNavigation::SetCurrent(&nav);
    agent.start = Ref<Transform>(GameObject::Create("From")->transform());
    agent.destination = Ref<Transform>(GameObject::Create("To")->transform());
    agent.start->SetPosition({0, 2, 0});
    agent.destination->SetPosition({3, 1, 4});
  }
  // The current navigation points into this fixture, so it has to be cleared before the fixture is
  // destroyed.
  void TearDown() override { TimelineNavigation::SetCurrent(nullptr); }
  FlatNavigation nav;
  NavMeshAgentControlBehaviour agent;
};

// The path is calculated on the first call and kept while both markers stay where they are.
// GetConer itself moves the markers onto the mesh, and that move must not count as a change, or
// the second call would calculate again.
TEST_F(NavMeshAgentControlTest, CachesThePathUntilATransformMoves) {
  const std::vector<glm::vec3>* first = &agent.GetConer();
  // The author's markers were moved onto the mesh.
  EXPECT_EQ(agent.start->Position(), glm::vec3(0, 0, 0));
  EXPECT_EQ(agent.destination->Position(), glm::vec3(3, 0, 4));
  ASSERT_EQ(first->size(), 3u);
  // From (0, 0, 0) to (3, 0, 4) the legs are 4 along z and 3 along x, 7 in total, where the
  // straight line would be 5.
  EXPECT_FLOAT_EQ(agent.totalDis(), 7.0f);
  EXPECT_EQ(agent.conorDis(), (std::vector<float>{4.0f, 3.0f}));
  // A copy by value, since the agent's own list changes with the next calculation.
  const std::vector<glm::vec3> copy = *first;
  agent.GetConer();
  EXPECT_EQ(nav.paths, 1);

  // One thousandth of a unit is already enough to make the cached path stale.
  agent.destination->SetPosition({3, 0, 4.001f});
  agent.GetConer();
  EXPECT_EQ(nav.paths, 2);
  EXPECT_NE(agent.pathCorner(), copy);
}

TEST_F(NavMeshAgentControlTest, NoPathGivesAnEmptyList) {
  struct Case {
    const char* what;
    std::function<void(NavMeshAgentControlTest&)> arrange;
  };
  const Case cases[] = {
      {"off the mesh",
       [](auto& t) {
         // x = 90 is past the limit of 50 that FlatNavigation accepts.
         t.agent.destination->SetPosition({90, 0, 0});
       }},
      {"no destination", [](auto& t) { t.agent.destination.Reset(); }},
      {"no mesh", [](auto&) { TimelineNavigation::SetCurrent(nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new agent has no cached path, so the empty result must come from this call. Only the
    // marker references are carried over.
    NavMeshAgentControlBehaviour fresh;
    fresh.start = agent.start;
    fresh.destination = agent.destination;
    agent = fresh;
    c.arrange(*this);
    EXPECT_TRUE(agent.GetConer().empty());
    EXPECT_FLOAT_EQ(agent.totalDis(), 0.0f);
    EXPECT_TRUE(agent.conorDis().empty());
    // Undoes a case that removed the navigation, so that the next one starts with the fake mesh
    // again.
    TimelineNavigation::SetCurrent(&nav);
  }
}

}  // namespace
