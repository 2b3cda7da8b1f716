// A virtual camera's pipeline and a free-look camera's rigs made and destroyed by
// default, and the package's overrides going with a world reset.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/vcam/VirtualCamera.h"

namespace {

using Engine::FreeLookCamera;
using Engine::GameObject;
using Engine::VirtualCamera;
using Engine::World;

// Every test starts and ends with a world reset, so neither game objects nor the static override
// hooks set in one test can reach the next.
class PipelineAndRigTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
};

TEST_F(PipelineAndRigTest, DefaultPipelineCopiesTheStagesAndIsReplacedWhole) {
  GameObject* go = GameObject::Create("vcam");
  auto* cam = go->AddComponent<VirtualCamera>();
  auto* noise = go->AddComponent<Engine::CameraNoise>();
  noise->SetAmplitudeGain(0.5f);
  noise->SetFrequencyGain(3);
  // Two entries go in but a single stage is expected back, so a null entry has to be skipped, not
  // stored as an empty stage.
  Engine::Transform* first = cam->CreatePipeline({noise, nullptr});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->Name(), VirtualCamera::kPipelineName);
  EXPECT_EQ(first->Parent(), go->transform());
  auto stages = cam->ComponentPipeline();
  ASSERT_EQ(stages.size(), 1u);
  auto* copy = dynamic_cast<Engine::CameraNoise*>(stages[0]);
  ASSERT_NE(copy, nullptr);
  // The stage has to be a separate component carrying the same gains. The noise on the camera's
  // own object is not counted as a stage, which is why the size above is 1.
  EXPECT_NE(copy, noise);
  EXPECT_FLOAT_EQ(copy->AmplitudeGain(), 0.5f);
  EXPECT_FLOAT_EQ(copy->FrequencyGain(), 3.0f);

  // The Ref is taken while the old pipeline is still alive. After the step it reads as false,
  // whereas a raw pointer could no longer be checked.
  Engine::Ref<GameObject> old(first->gameObject());
  // An empty list still yields a new pipeline with no stages. The pointer comparison below means
  // something because the old pipeline lives until the step, so its address cannot have been
  // reused.
  Engine::Transform* second = cam->CreatePipeline({});
  EXPECT_NE(second, first);
  EXPECT_TRUE(cam->ComponentPipeline().empty());
  World::Step(0.1f);  // the old pipeline goes at the end of the frame
  EXPECT_FALSE(old);
  EXPECT_EQ(cam->Pipeline(), second);
  // The pipeline reads as null straight after the call, with no frame step in between.
  cam->DestroyPipeline();
  EXPECT_EQ(cam->Pipeline(), nullptr);
}

TEST_F(PipelineAndRigTest, DefaultRigsFollowTheTargetAndGoWithTheirCamera) {
  GameObject* target = GameObject::Create("target");
  GameObject* go = GameObject::Create("free");
  auto* freeLook = go->AddComponent<FreeLookCamera>();
  freeLook->CreateRigs();
  for (int i = 0; i < 3; ++i) {
    VirtualCamera* rig = freeLook->GetRig(i);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->gameObject()->Name(), FreeLookCamera::kRigNames[static_cast<std::size_t>(i)]);
    EXPECT_EQ(rig->transform()->Parent(), go->transform());
  }
  // Valid indexes are 0 to 2, and one past the end must give null.
  EXPECT_EQ(freeLook->GetRig(3), nullptr);
  // This offset goes on rig 0 alone and acts as a marker: finding it again after the rebuild below
  // proves that the settings were copied.
  freeLook->GetRig(0)->SetFollowOffset({0, 4, 0});
  freeLook->SetFollow(target->transform());
  // Just the follow target was set, yet the rig reports it as its look-at target too.
  EXPECT_EQ(freeLook->GetRig(1)->LookAt(), target->transform());

  VirtualCamera* oldTop = freeLook->GetRig(0);
  freeLook->CreateRigs();  // afresh, each copying the one it replaces
  EXPECT_NE(freeLook->GetRig(0), oldTop);
  EXPECT_EQ(freeLook->GetRig(0)->followOffset(), Engine::Vector3(0, 4, 0));
  EXPECT_EQ(freeLook->GetRig(0)->Follow(), target->transform());

  // The rigs are children of the camera's object, so destroying that object must take them along
  // by the end of the frame.
  Engine::Ref<VirtualCamera> bottom(freeLook->GetRig(2));
  Engine::Object::Destroy(go);
  World::Step(0.1f);
  EXPECT_FALSE(bottom);
}

TEST_F(PipelineAndRigTest, OverridesGoWithAWorldReset) {
  // The generic last parameter lets the lambda fit the hook without spelling out the type of the
  // stage list.
  VirtualCamera::createPipelineOverride = [](VirtualCamera*, const std::string&, const auto&) {
    return nullptr;
  };
  VirtualCamera::destroyPipelineOverride = [](GameObject*) {};
  FreeLookCamera::createRigOverride = [](FreeLookCamera*, const std::string&, VirtualCamera*) {
    return nullptr;
  };
  FreeLookCamera::destroyRigOverride = [](GameObject*) {};
  // An override that makes nothing leaves the rig missing.
  auto* freeLook = GameObject::Create("free")->AddComponent<FreeLookCamera>();
  freeLook->CreateRigs();
  EXPECT_EQ(freeLook->GetRig(0), nullptr);
  World::Reset();
  EXPECT_FALSE(VirtualCamera::createPipelineOverride);
  EXPECT_FALSE(VirtualCamera::destroyPipelineOverride);
  EXPECT_FALSE(FreeLookCamera::createRigOverride);
  EXPECT_FALSE(FreeLookCamera::destroyRigOverride);
}

}  // namespace
