// The animator state keeper.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/RehydrateAnimator.h"

namespace {

using namespace Engine;

class RehydrateAnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
  }
};

TEST_F(RehydrateAnimatorTest, RehydrateAnimatorKeepsStateAndParametersAcrossADeactivation) {
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->AddParameter("run", AnimatorControllerParameterType::Bool);
  ctrl->AddParameter("combo", AnimatorControllerParameterType::Int);
  ctrl->AddParameter("speed", AnimatorControllerParameterType::Float);
  auto clip = std::make_shared<AnimationClip>("loop", 2.0f, true);
  auto& base = ctrl->AddLayer("Base");
  base.AddState("Idle", clip);
  base.AddState("Run", clip);

  GameObject* go = GameObject::Create("hero");
  auto* animator = go->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(ctrl);
  go->AddComponent<Game::RehydrateAnimator>();
  World::Step(0.02f);
  // Run is not the first state added and the start time is not 0, so a restored state can be told
  // apart from one that merely started over.
  animator->Play("Run", 0, 0.25f);
  animator->SetBool("run", true);
  animator->SetInteger("combo", 3);
  animator->SetFloat("speed", 1.5f);
  World::Step(0.02f);
  // The snapshot is taken after a step, so the Play call has taken effect and before holds what
  // was current just ahead of the deactivation.
  const AnimatorStateInfo before = animator->GetCurrentAnimatorStateInfo(0);
  ASSERT_EQ(before.shortNameHash, Animator::StringToHash("Run"));

  go->SetActive(false);  // stored, then the defaults are written
  // Seeing defaults here proves that the values read after reactivation come from a stored copy
  // and not from parameters that were left untouched.
  EXPECT_FALSE(animator->GetBool("run"));
  EXPECT_EQ(animator->GetInteger("combo"), 0);
  go->SetActive(true);
  World::Step(0.02f);
  const AnimatorStateInfo after = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(after.shortNameHash, Animator::StringToHash("Run"));
  // Play began at 0.25, so a state restarted from 0 would miss by about that much. The tolerance
  // only has to absorb the one step after reactivation.
  EXPECT_NEAR(after.normalizedTime, before.normalizedTime, 0.05f);
  EXPECT_TRUE(animator->GetBool("run"));
  EXPECT_EQ(animator->GetInteger("combo"), 3);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.5f);
}

}  // namespace
