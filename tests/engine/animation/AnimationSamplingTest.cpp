// The legacy player samples its clip's curves: pose parts of objects below it and a
// camera's field of view; a one-shot clip ends on its last sample. The animator records
// its cross-fades.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

using namespace Engine;

class AnimationSamplingTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
};

TEST_F(AnimationSamplingTest, CurvesMoveTheirTargetsUntilTheClipsEnd) {
  GameObject* rig = GameObject::Create("rig");
  GameObject* lens = GameObject::Create("lens");
  lens->transform()->SetParent(rig->transform(), false);
  lens->transform()->SetLocalScale({2, 2, 2});
  auto* cam = lens->AddComponent<Camera>();
  auto clip = std::make_shared<AnimationClip>("move", 1.0f);
  clip->SetCurve("lens", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 4));
  clip->SetCurve("lens", "field of view", AnimationCurve::Linear(0, 60, 1, 20));
  // A quarter turn about y, given unnormalised: the player normalises.
  clip->SetCurve("", "localRotation.y", AnimationCurve::Constant(0, 1, 2));
  clip->SetCurve("", "localRotation.w", AnimationCurve::Constant(0, 1, 2));
  clip->SetCurve("", "localPosition.q", AnimationCurve::Constant(0, 1, 9));  // no such part: ignored
  auto* player = rig->AddComponent<Animation>();
  player->AddClip(clip, "move");
  ASSERT_TRUE(player->Play("move"));

  World::Step(0.25f);
  EXPECT_FLOAT_EQ(lens->transform()->LocalPosition().y, 1);
  EXPECT_FLOAT_EQ(cam->FieldOfView(), 50);
  EXPECT_EQ(lens->transform()->LocalScale(), Vector3(2, 2, 2));  // unanimated parts stay
  EXPECT_NEAR(rig->transform()->EulerAngles().y, 90, 1e-3);
  World::Step(1.0f);
  EXPECT_FLOAT_EQ(lens->transform()->LocalPosition().y, 4);  // the end sampled, then stopped
  EXPECT_FLOAT_EQ(cam->FieldOfView(), 20);
  EXPECT_FALSE(player->isPlaying());
  // An empty curve takes the binding away.
  clip->SetCurve("lens", "field of view", AnimationCurve());
  EXPECT_EQ(clip->curves.size(), 4u);
}

TEST_F(AnimationSamplingTest, TheAnimatorRecordsItsCrossFades) {
  auto* animator = GameObject::Create("actor")->AddComponent<Animator>();
  EXPECT_EQ(animator->CrossFadeCount(), 0);
  animator->CrossFade("Run", 0.3f);
  animator->CrossFade("Cast", 0.5f, 1);
  EXPECT_EQ(animator->CrossFadeCount(), 2);
  EXPECT_EQ(animator->LastCrossFade().state, "Cast");
  EXPECT_FLOAT_EQ(animator->LastCrossFade().duration, 0.5f);
  EXPECT_EQ(animator->LastCrossFade().layer, 1);
}

}  // namespace
