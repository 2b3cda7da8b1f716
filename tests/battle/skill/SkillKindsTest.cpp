// The animation, hit-event, camera, material and script-function kinds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/anim/AnimatorEvents.h"
#include "battle/skill/SkillCameraHold.h"
#include "battle/skill/SkillFeatureCameraAnimInst.h"
#include "battle/skill/SkillFeatureMaterialInst.h"
#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "render/effects/RendererEffect.h"
#include "render/effects/RendererMaterial.h"
#include "tests/battle/skill/SkillKindsFixture.h"

namespace {

using Engine::Vector3;
using Engine::World;
using SkillTest::kDt;

// Plays small documents of the animation, hit-event, camera, material and script-function kinds
// and compares what reaches the engine objects and the script callbacks. SetUp replaces the
// animation callback with one that records names, and the tests install the other callbacks they
// need. The camera tests share one pattern: MakeCamera sets a known pose under a rig, the skill
// borrows the camera, and ExpectGivenBack checks that parent, pose and field of view are restored.
// Where a test needs to see a thrown trigger, it swaps the hit-event kind for the recording
// instance and reads the journal.
class SkillKindsTest : public SkillTest::SkillKindsFixture {
 protected:
  void SetUp() override {
    SkillKindsFixture::SetUp();
    animator = actor->GetComponent<Engine::Animator>();
    Game::SkillManager::PlayAnimDel = [this](Engine::Animator* a, const std::string& name) {
      // Recording the name starts no state on the animator, so the tests send the end event
      // themselves through EndEvent.
      played.push_back(name);
      EXPECT_EQ(a, animator);
    };
  }
  void EndEvent(const std::string& state) {
    Velmora::AnimatorExtensions::Dispatcher(animator)->DispatchEvent("end", state,
                                                                     Engine::AnimatorStateInfo{});
  }
  Game::SkillPlayParam* Param(std::vector<int> targets, std::vector<int> struck) {
    // Index 3 is the caster throughout these tests. The fixture keeps ownership because Play takes
    // a raw pointer, and a further call frees the previous parameters.
    param = std::make_unique<Game::SkillPlayParam>(3, std::move(targets), std::move(struck));
    return param.get();
  }
  // A battle camera under a rig, at a local pose of its own.
  Engine::Camera* MakeCamera() {
    rig = Engine::GameObject::Create("rig");
    // A rig away from the origin keeps local and world poses apart: the camera's local y of 2 is
    // 12 in the world.
    rig->transform()->SetPosition({0, 10, 0});
    auto* go = Engine::GameObject::Create("battle camera");
    go->transform()->SetParent(rig->transform(), false);
    go->transform()->SetLocalPosition({1, 2, 3});
    go->transform()->SetLocalEulerAngles({10, 0, 0});
    auto* cam = go->AddComponent<Engine::Camera>();
    cam->SetFieldOfView(50);
    Game::SkillManager::GetVirtualCameraDel = [cam] { return cam; };
    return cam;
  }
  // A restored pose is not enough: the hold count has to be back at 0 too, or a hold would still
  // be keeping the camera.
  void ExpectGivenBack(Engine::Camera* cam) {
    Engine::Transform* t = cam->transform();
    EXPECT_EQ(t->Parent(), rig->transform());
    EXPECT_NEAR(glm::length(t->LocalPosition() - Vector3(1, 2, 3)), 0, 1e-4);
    EXPECT_NEAR(t->LocalEulerAngles().x, 10, 1e-3);
    EXPECT_FLOAT_EQ(cam->FieldOfView(), 50);
    EXPECT_EQ(Game::SkillCameraHold::Count(cam), 0);
  }
  // The curves are linear, so a sample shows the clip's time: halfway through, x is 2.5 and the
  // field of view 45. SetAnimClip gets a raw pointer, so the caller has to keep the returned clip
  // alive while it plays.
  std::shared_ptr<Engine::AnimationClip> CameraClip(const std::string& name, float length) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, length);
    clip->SetCurve("", "localPosition.x", Engine::AnimationCurve::Linear(0, 0, length, 5));
    clip->SetCurve("", "field of view", Engine::AnimationCurve::Linear(0, 60, length, 30));
    return clip;
  }

  Engine::Animator* animator = nullptr;
  std::vector<std::string> played;
  std::unique_ptr<Game::SkillPlayParam> param;
  Engine::GameObject* rig = nullptr;
};

TEST_F(SkillKindsTest, AnimationsWaitForTheirEndEventUnlessToldNotToAndGiveTheSpeedBack) {
  struct Case {
    const char* name;
    float crossFade;
    bool immediately;
    bool waitsForEnd;
    int framesWithoutEnd;  // to completion after the frame of play when no end comes; -1 never
  };
  // A cross-fade time of 0 goes through the play callback, and a positive one through the
  // animator's own CrossFade. The fade of 0.5 s is two frames, which gives 3 where the plain play
  // gives 1.
  const Case cases[] = {
      {"play, immediately", 0, true, false, 1},
      {"play, wait", 0, false, true, -1},
      {"cross-fade, immediately", 0.5f, true, false, 3},
      {"cross-fade, wait", 0.5f, false, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->Stop();
    completedAt.clear();
    played.clear();
    // Set again for each case, so that 2 x 1.5 = 3 holds during the play and a speed that was not
    // restored shows up as something other than 2.
    animator->speed = 2;
    auto a = SkillTest::Doc(
        std::string(R"({"anims": [{"animTriggerData": {"eventName": "begin"}, "animName": "Cast",
      "animSpeedScale": 1.5, "crossFadeTime": )") +
        std::to_string(c.crossFade) + R"(, "completeImmediately": )" + (c.immediately ? "true" : "false") +
        "}]}");
    // The animator counts fades over all cases, so the check compares against the count before
    // this play.
    const int fades = animator->CrossFadeCount();
    ASSERT_TRUE(PlayInFrame(a.get()));
    EXPECT_FLOAT_EQ(animator->speed, 3);  // performed at the end of the frame of play
    World::Step(kDt);
    if (c.crossFade > 0) {
      EXPECT_EQ(animator->CrossFadeCount(), fades + 1);
      EXPECT_EQ(animator->LastCrossFade().state, "Cast");
      EXPECT_FLOAT_EQ(animator->LastCrossFade().duration, c.crossFade);
      EXPECT_TRUE(played.empty());
    } else {
      EXPECT_EQ(played, std::vector<std::string>{"Cast"});
    }
    World::StepFrames(4, kDt);
    if (c.waitsForEnd) {
      EXPECT_TRUE(completedAt.empty());
      // The wait is tied to the state name, so an end from a different state must leave the skill
      // running.
      EndEvent("Other");  // another state's end
      World::Step(kDt);
      EXPECT_TRUE(completedAt.empty());
      EndEvent("Cast");
      World::Step(kDt);
      ASSERT_EQ(completedAt.size(), 1u);
    } else {
      ASSERT_EQ(completedAt.size(), 1u);
      EXPECT_EQ(completedAt[0] - playFrame, c.framesWithoutEnd);
    }
    EXPECT_FLOAT_EQ(animator->speed, 2);  // given back at the stop
  }
}

TEST_F(SkillKindsTest, HitEventsReportTheCasterAgainstTheirTargets) {
  struct Case {
    std::vector<int> modes;  // one hit-event feature per mode, in index order
    std::vector<int> targets;
    std::vector<std::pair<int, int>> hits;
  };
  // Modes 0 to 3 act differently. Mode 0 reports nothing, yet its features still take up an index:
  // three of them put the following One at index 3, where it picks target 5. Two Ones in a row
  // share the targets out, 4 to the first and 5 to the second. One without targets reports
  // nothing.
  const Case cases[] = {
      {{1}, {4, 5}, {{3, 4}, {3, 5}}},   // AllTarget
      {{0, 0, 0, 2}, {4, 5}, {{3, 5}}},  // One at index 3 with two targets: the second
      {{2, 2}, {4, 5}, {{3, 4}, {3, 5}}},
      {{2}, {}, {}},
      {{3}, {4}, {{3, 3}}},  // Self
      {{0}, {4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modes.size());
    player->Stop();
    hits.clear();
    std::string features;
    for (int m : c.modes)
      features += std::string(features.empty() ? "" : ",") +
                  R"({"animTriggerData": {"eventName": "begin"}, "triggerMode": )" + std::to_string(m) + "}";
    auto a = SkillTest::Doc(R"({"hitEvents": [)" + features + "]}");
    // No Prepare is needed first, as this document uses no pooled objects.
    ASSERT_TRUE(PlayInFrame(a.get(), Param(c.targets, {})));
    World::Step(kDt);
    EXPECT_EQ(hits, c.hits);
  }
}

TEST_F(SkillKindsTest, AShakeMovesTheCameraOnlyWhenSomethingWasStruckAndGivesItBack) {
  Engine::Camera* cam = MakeCamera();
  // Hit-event features now write to the journal and serve as listeners for the trigger the camera
  // effect throws. TearDown removes the replacement again.
  Record<Game::SkillFeatureHitEvent>();
  // The curve has the value 1 at both keys, so the shake is a constant offset of 2 on y and the
  // expected height is 10 + 2 + 2 = 14 at any moment of it.
  auto a = SkillTest::Doc(R"({
    "cameraEffects": [{"animTriggerData": {"eventName": "begin"}, "shakeCurve": {"keys": [[0, 1], [10, 1]]},
                       "shakeDirectionStrength": [0, 2, 0], "shakeSpeed": 1, "shakeDuration": 0.5,
                       "hasThrowTriggerPoints": true, "throwTriggerPoints": [{"key": "SkillFeatureCameraEffectTriggered"}]}],
    "hitEvents": [{"animTriggerData": {"eventName": "SkillFeatureCameraEffectTriggered"}}]})");
  for (bool struck : {false, true}) {
    SCOPED_TRACE(struck);
    player->Stop();
    SkillTest::Journal::Get().lines.clear();
    ASSERT_TRUE(PlayInFrame(a.get(), Param({4}, struck ? std::vector<int>{4} : std::vector<int>{})));
    World::Step(kDt);
    EXPECT_EQ(Lines().size(), 1u);  // "Triggered" either way
    // Without a struck target the camera stays under its rig, although the trigger was thrown all
    // the same.
    EXPECT_EQ(cam->transform()->Parent() != rig->transform(), struck);
    if (struck) {
      EXPECT_NEAR(cam->transform()->Position().y, 10 + 2 + 2, 1e-4);
    }
    // Four more frames are 1 s, which outlasts the shake of 0.5 s.
    World::StepFrames(4, kDt);
    ExpectGivenBack(cam);
  }
}

TEST_F(SkillKindsTest, ACameraAnimationPlaysUnderItsAnchorToItsEndThenGivesTheCameraBack) {
  Engine::Camera* cam = MakeCamera();
  Anchor(1, {20, 0, 0});
  auto a =
      SkillTest::Doc(R"({"cameraAnims": [{"animTriggerData": {"eventName": "begin"}, "animName": "cam/sweep",
                                              "posAnchor": 1}]})");
  // The document names the clip, but the test supplies it directly, so no asset load is involved.
  auto clip = CameraClip("sweep", 0.75f);
  (*a->cameraAnims)[0].SetAnimClip(clip.get());
  ASSERT_TRUE(PlayInFrame(a.get()));
  World::Step(kDt);
  EXPECT_EQ(completedAt.size(), 1u);  // the skill does not wait for the clip
  Engine::Transform* attach = cam->transform()->Parent();
  ASSERT_NE(attach, rig->transform());
  EXPECT_EQ(attach->Position(), Vector3(20, 0, 0));
  // A Ref can be tested after its object is destroyed, which a plain pointer to the attach object
  // could not.
  Engine::Ref<Engine::GameObject> attachObj(attach->gameObject());
  World::Step(kDt);
  EXPECT_NEAR(cam->transform()->LocalPosition().x, 5.0f * 2 / 3, 1e-4);  // sampled at 0.5 s of 0.75
  // Two thirds of the way from 60 to 30 is 60 - 20 = 40.
  EXPECT_NEAR(cam->FieldOfView(), 40, 1e-3);
  World::StepFrames(3, kDt);
  // Released with its skill, the clip still played out; then the camera came back.
  ExpectGivenBack(cam);
  EXPECT_FALSE(attachObj);
  // The Animation component stays on the camera, but the clip has to be taken off it so that
  // repeated skills do not pile clips up.
  EXPECT_EQ(cam->GetComponent<Engine::Animation>()->GetClipCount(), 0);
}

TEST_F(SkillKindsTest, OverlappingCameraHoldsGiveTheCameraBackWhicheverEndsFirst) {
  Engine::Camera* cam = MakeCamera();
  Anchor(1, {20, 0, 0});
  // Counted from the trigger, the shakes run from 0 to 1 s and from 0.25 to 0.5 s, the clips from
  // 0.5 to 1 s and from 0.75 to 1.75 s. Between 0.75 and 1 s three holds overlap, and the first to
  // start is not the last to end, so giving back in plain stack order would not do.
  auto a = SkillTest::Doc(R"({
    "cameraEffects": [{"animTriggerData": {"eventName": "begin"}, "shakeCurve": {"keys": [[0, 1]]},
                       "shakeDirectionStrength": [0, 1, 0], "shakeSpeed": 1, "shakeDuration": 1.0},
                      {"animTriggerData": {"eventName": "begin", "delayTime": 0.25}, "shakeCurve": {"keys": [[0, 1]]},
                       "shakeDirectionStrength": [1, 0, 0], "shakeSpeed": 1, "shakeDuration": 0.25}],
    "cameraAnims": [{"animTriggerData": {"eventName": "begin", "delayTime": 0.5}, "posAnchor": 1},
                    {"animTriggerData": {"eventName": "begin", "delayTime": 0.75}, "posAnchor": 13}]})");
  auto first = CameraClip("first", 0.5f), second = CameraClip("second", 1.0f);
  (*a->cameraAnims)[0].SetAnimClip(first.get());
  (*a->cameraAnims)[1].SetAnimClip(second.get());
  // The struck target matters here: a shake takes hold of the camera just when something was
  // struck.
  ASSERT_TRUE(PlayInFrame(a.get(), Param({4}, {4})));
  // Waits for the first hold but gives up after 12 frames, so a skill that takes no hold fails the
  // check below instead of looping forever.
  for (int i = 0; i < 12 && Game::SkillCameraHold::Count(cam) == 0; ++i) World::Step(kDt);
  int most = 0;
  // Sixteen frames are 4 s, enough for the longest hold to end. The count is read before the step
  // so that the first hold is included.
  for (int i = 0; i < 16; ++i) {
    most = std::max(most, Game::SkillCameraHold::Count(cam));
    World::Step(kDt);
  }
  EXPECT_GE(most, 3);  // they did overlap
  ExpectGivenBack(cam);
  // The helper objects the camera was hung under must be gone as well as the holds.
  EXPECT_EQ(Engine::GameObject::Find("SkillCameraShake"), nullptr);
  EXPECT_EQ(Engine::GameObject::Find("SkillCameraAnim"), nullptr);
}

TEST_F(SkillKindsTest, ACameraAnimationWithoutAClipDoesNothing) {
  Engine::Camera* cam = MakeCamera();
  Record<Game::SkillFeatureHitEvent>();
  auto a = SkillTest::Doc(R"({
    "cameraAnims": [{"animTriggerData": {"eventName": "begin"}, "posAnchor": 13, "hasThrowTriggerPoints": true,
                     "throwTriggerPoints": [{"key": "SkillFeatureCameraAnimTriggered"}]}],
    "hitEvents": [{"animTriggerData": {"eventName": "SkillFeatureCameraAnimTriggered"}}]})");
  ASSERT_TRUE(PlayInFrame(a.get()));
  World::StepFrames(2, kDt);
  // An empty journal means that the trigger was not thrown: without a clip the feature does not
  // count as performed.
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(cam->GetComponent<Engine::Animation>(), nullptr);
}

TEST_F(SkillKindsTest, AMaterialGoesOnAStillCopyOfTheCasterUntilTheFeatureEnds) {
  auto* body = Engine::GameObject::Create("body");
  // The renderer sits on a child of the caster, so the copy has to take in the whole tree for its
  // material to be changed.
  body->transform()->SetParent(actor->transform(), false);
  auto base = Engine::Material::Create("Standard");
  Engine::Renderer* renderer = body->AddComponent<Engine::MeshRenderer>();
  renderer->SetSharedMaterials({base});
  body->AddComponent<Game::RendererEffect>();
  actor->transform()->SetPosition({2, 0, 0});
  actor->transform()->SetEulerAngles({0, 90, 0});
  Anchor(1, {0, 0, 5});
  // Answers for the caster's index 3 alone, which is how the feature gets from the play parameters
  // to the object it copies.
  Game::SkillManager::GetGameObjectByIndexDel = [this](int i) { return i == 3 ? actor : nullptr; };
  auto skillMat = Engine::Material::Create("Standard");
  struct Case {
    int changeType;
    bool customPos;
    Vector3 at;
    bool keepsBase;
  };
  // Type 0 replaces the base material and type 1 keeps it under the new one. The two cases also
  // cover both positions: the caster's own place and, with customPos, the anchor at (0, 0, 5).
  for (const Case& c : {Case{0, false, {2, 0, 0}, false}, Case{1, true, {0, 0, 5}, true}}) {
    SCOPED_TRACE(c.changeType);
    player->Stop();
    auto a = SkillTest::Doc(
        R"({"materials": [{"animTriggerData": {"eventName": "begin"}, "changeType": )" +
        std::to_string(c.changeType) + R"(, "customPos": )" + (c.customPos ? "true" : "false") +
        R"(, "posAnchor": 1, "hasEndTrigger": true, "endTriggerData": {"eventName": "done"}}]})");
    (*a->materials)[0].material = Engine::Ref<Engine::Material>(skillMat.get());
    ASSERT_TRUE(PlayInFrame(a.get(), Param({4}, {})));
    World::Step(kDt);
    auto* inst = dynamic_cast<Game::SkillFeatureMaterialInst*>(player->Instances()[0].get());
    ASSERT_NE(inst, nullptr);
    // Held as a Ref so that the end of the case can check that the copy was destroyed.
    Engine::Ref<Engine::GameObject> copy(inst->Imposter());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Get(), actor);
    EXPECT_NEAR(glm::length(copy->transform()->Position() - c.at), 0, 1e-4);
    EXPECT_NEAR(copy->transform()->EulerAngles().y, 90, 1e-3);  // the caster's way
    // The disabled animator is what keeps the copy still; the caster's own must go on running.
    EXPECT_FALSE(copy->GetComponent<Engine::Animator>()->Enabled());
    EXPECT_TRUE(animator->Enabled());
    auto stacks = copy->GetComponentsInChildren<Game::RendererMaterial>();
    ASSERT_EQ(stacks.size(), 1u);
    const auto& stack = stacks[0]->Stack();
    EXPECT_EQ(stack.count(30), 1u);
    // The count guards the lookup, since at() throws for a missing key and would hide the failed
    // check above.
    EXPECT_EQ(stack.count(30) ? stack.at(30).get() : nullptr, skillMat.get());
    EXPECT_EQ(stack.count(0), c.keepsBase ? 1u : 0u);
    EXPECT_EQ(inst->CachedRendererCount(), 1);
    // Writing a value through the instance must reach the copy's renderer, which the property
    // block on it proves.
    inst->ForeachBlock([](Engine::MaterialPropertyBlock* b) { b->SetFloat("_Glow", 2); });
    EXPECT_TRUE(copy->GetComponentInChildren<Engine::MeshRenderer>()->HasPropertyBlock());
    EXPECT_EQ(completedAt.size(), 0u);
    player->OnTriggerPoint("done");
    World::StepFrames(2, kDt);
    EXPECT_FALSE(copy);  // terminated: the copy is gone
    EXPECT_EQ(completedAt.size(), 1u);
    completedAt.clear();
  }
}

// What the skill machinery asks of the scripts' functions; "Missing" fails as a missing
// Lua function would.
class FakeScriptFunctions final : public Game::SkillManager::ScriptFunctions {
 public:
  // Notes the call as one line and returns the error text, if there is one. With caster 3,
  // parameters a and b, no source and the second feature, the line is "Boom(3,a;b;nil,1,1)".
  std::string Call(const std::string& name, Game::SkillPlayParam* p, const std::vector<std::string>& params,
                   Game::SkillFeatureInst* source, Game::SkillFeatureInst* self, int index) override {
    std::string call = name + "(" + std::to_string(p ? p->PlayerIdx() : -1) + ",";
    for (const std::string& s : params) call += s + ";";
    call += std::string(source ? "source" : "nil") + "," + std::to_string(self ? self->Index() : -1) + "," +
            std::to_string(index) + ")";
    calls.push_back(call);
    return name == "Missing" ? "no such function" : "";
  }
  std::vector<std::string> calls;
};

TEST_F(SkillKindsTest, TheScriptFunctionKindCallsTheInstalledFunctionsAndLogsAFailureByName) {
  FakeScriptFunctions functions;
  // Declared after the functions object and therefore destroyed before it, so the manager drops
  // its pointer while the object still exists, even when an ASSERT leaves the test early.
  struct Uninstall {
    ~Uninstall() { Game::SkillManager::SetScriptFunctions(nullptr); }
  } uninstall;
  auto a = SkillTest::Doc(
      R"({"luaFunctions": [{"animTriggerData": {"eventName": "begin"}, "functionName": "Missing"},
    {"animTriggerData": {"eventName": "begin"}, "functionName": "Boom", "functionParams": ["a", "b"]}]})");
  // The round without functions has to come first: the recorded calls are not cleared between
  // rounds, and that round expects none.
  for (const bool installed : {false, true}) {
    SCOPED_TRACE(installed);
    player->Stop();
    completedAt.clear();
    Engine::Console::Clear();
    Game::SkillManager::SetScriptFunctions(installed ? &functions : nullptr);
    ASSERT_TRUE(PlayInFrame(a.get(), Param({4}, {})));
    World::StepFrames(2, kDt);
    EXPECT_EQ(functions.calls, installed
                                   ? (std::vector<std::string>{"Missing(3,nil,0,0)", "Boom(3,a;b;nil,1,1)"})
                                   : std::vector<std::string>{});
    EXPECT_EQ(
        Engine::Console::Count(Engine::LogType::Error, "BattleLuaFunction.Missing failed: no such function"),
        installed ? 1u : 0u);
    EXPECT_EQ(completedAt.size(), 1u) << "a failing function does not hold the play up";
  }
}

}  // namespace
