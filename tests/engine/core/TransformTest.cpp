/*
 * Checks transform poses, parenting and rotation conversions against results built separately with
 * glm or worked out by hand. Throughout, +Z is forward, +Y is up, and a world matrix is the
 * parent's matrix times the child's. Each test makes its own objects in a world that the fixture
 * resets before and after it. Most poses are compared through two helpers with a tolerance, since
 * float arithmetic does not reproduce them exactly.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation (q and -q are one rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float eps = 1e-4f) {
  // The dot product of unit quaternions is the cosine of half the angle between the rotations, and
  // abs() folds q and -q together. Near 1 the cosine is flat, so an eps of 1e-4 accepts rotations
  // up to about 1.6 degrees apart. Normalising first keeps drift in length out of the result.
  EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f, eps);
}

class TransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
  }
  void TearDown() override { Engine::World::Reset(); }
};

// Parent at (1,2,3), turned 90 degrees about Y, scaled 2: a child at local (1,0,0)
// sits at parent * local, as glm composes T * R * S.
TEST_F(TransformTest, WorldPoseMatchesComposedMatrices) {
  Transform* p = GameObject::Create("P")->transform();
  Transform* c = GameObject::Create("C")->transform();
  p->SetLocalPosition({1, 2, 3});
  p->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
  p->SetLocalScale({2, 2, 2});
  // False keeps the local values instead of solving them from the world pose.
  c->SetParent(p, false);
  c->SetLocalPosition({1, 0, 0});
  c->SetLocalRotation(glm::angleAxis(glm::radians(30.0f), Vector3(1, 0, 0)));

  const glm::mat4 pm = glm::translate(glm::mat4(1), Vector3(1, 2, 3)) *
                       glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0))) *
                       glm::scale(glm::mat4(1), Vector3(2));
  const glm::mat4 cm = glm::translate(glm::mat4(1), Vector3(1, 0, 0)) *
                       glm::mat4_cast(glm::angleAxis(glm::radians(30.0f), Vector3(1, 0, 0)));
  const glm::mat4 world = pm * cm;
  // glm matrices are indexed by column first, then row.
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) EXPECT_NEAR(c->LocalToWorldMatrix()[col][row], world[col][row], 1e-5f);
  ExpectNear(c->Position(), Vector3(1, 2, 1));  // +X turned to -Z, doubled
  ExpectSameRotation(c->Rotation(), p->Rotation() * c->LocalRotation());
  ExpectNear(c->LossyScale(), Vector3(2));
  ExpectNear(c->InverseTransformPoint(c->TransformPoint({0.5f, -1, 2})), {0.5f, -1, 2});
  // A turn of 90 degrees about +Y takes +Z to +X.
  ExpectNear(p->Forward(), Vector3(1, 0, 0));

  c->SetPosition({5, 5, 5});  // world set, local solved
  ExpectNear(c->Position(), {5, 5, 5});
  // Sending the solved local position through the parent's matrix has to give the world point
  // again.
  ExpectNear(Vector3(pm * glm::vec4(c->LocalPosition(), 1)), {5, 5, 5});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
  Transform* p = GameObject::Create("P")->transform();
  p->SetPosition({10, 0, 0});
  p->SetRotation(glm::angleAxis(glm::radians(45.0f), Vector3(0, 0, 1)));
  // The stretch along x makes solving the local pose harder than a plain offset would. Scale is
  // not compared below, because a rotated child under a turned and stretched parent can be
  // sheared, which position, rotation and scale cannot express.
  p->SetLocalScale({2, 1, 1});

  struct Case {
    bool stays;
  } cases[] = {{true}, {false}};
  for (const auto& k : cases) {
    Transform* c = GameObject::Create("C")->transform();
    // The child has no parent yet, so this is both its world and its local position. After the
    // move one of the two stays (1, 2, 3), depending on the flag.
    c->SetPosition({1, 2, 3});
    c->SetRotation(glm::angleAxis(glm::radians(20.0f), Vector3(0, 1, 0)));
    ASSERT_TRUE(c->SetParent(p, k.stays));
    if (k.stays) {
      ExpectNear(c->Position(), {1, 2, 3});
      ExpectSameRotation(c->Rotation(), glm::angleAxis(glm::radians(20.0f), Vector3(0, 1, 0)));
    } else {
      ExpectNear(c->LocalPosition(), {1, 2, 3});
      ExpectNear(c->Position(), p->TransformPoint({1, 2, 3}));
    }
    EXPECT_EQ(c->Parent(), p);
    // Back to the root with the world pose kept.
    const Vector3 before = c->Position();
    // A null parent makes the child a root again. This holds for both cases, whichever way it was
    // attached.
    ASSERT_TRUE(c->SetParent(nullptr, true));
    ExpectNear(c->Position(), before);
    EXPECT_EQ(c->Parent(), nullptr);
  }
}

TEST_F(TransformTest, ReparentingRefusesCycles) {
  Transform* a = GameObject::Create("A")->transform();
  Transform* b = GameObject::Create("B")->transform();
  Transform* c = GameObject::Create("C")->transform();
  b->SetParent(a);
  c->SetParent(b);
  // The chain is a > b > c, so putting a under c would close a loop, and a under itself is the
  // shortest loop. A refusal returns false, logs one error and leaves the parent as it was.
  EXPECT_FALSE(a->SetParent(c));
  EXPECT_FALSE(a->SetParent(a));
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(c->Root(), a);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Cannot set the parent"), 2u);
  // The path starts below a, so a's own name is not part of it, and a part that is not found gives
  // null.
  EXPECT_EQ(a->Find("B/C"), c);
  EXPECT_EQ(a->Find("B/X"), nullptr);
}

TEST_F(TransformTest, EulerAnglesApplyZThenXThenYAndRoundTrip) {
  // One axis at a time matches glm's axis rotations.
  ExpectSameRotation(Engine::EulerToQuaternion({90, 0, 0}),
                     glm::angleAxis(glm::radians(90.0f), Vector3(1, 0, 0)));
  // Z first, then X, then Y: the combined rotation is Ry * Rx * Rz.
  const Vector3 e(30, 45, 60);
  // A quaternion product applies its rightmost factor first, which is why the Z turn stands last.
  const Quaternion expected = glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0)) *
                              glm::angleAxis(glm::radians(30.0f), Vector3(1, 0, 0)) *
                              glm::angleAxis(glm::radians(60.0f), Vector3(0, 0, 1));
  ExpectSameRotation(Engine::EulerToQuaternion(e), expected);

  // With x at 90 or 270, the Y and Z turns share one axis, so many angle triples describe the same
  // rotation. The loop therefore compares rotations and not angles, and checks only that each
  // angle lies in [0, 360).
  const Vector3 cases[] = {{0, 0, 0},    {30, 45, 60}, {350, 10, 200}, {-30, -45, -60},
                           {89, 270, 5}, {90, 30, 0},  {270, 120, 0},  {0, 0, 359}};
  for (const Vector3& in : cases) {
    const Quaternion q = Engine::EulerToQuaternion(in);
    const Vector3 out = Engine::QuaternionToEuler(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(out[i], 0.0f);
      EXPECT_LT(out[i], 360.0f);
    }
    ExpectSameRotation(Engine::EulerToQuaternion(out), q);
  }
  // Away from those poles the angles themselves come back, with negative ones raised by 360: -30
  // becomes 330.
  ExpectNear(Engine::QuaternionToEuler(Engine::EulerToQuaternion({30, 45, 60})), {30, 45, 60}, 1e-3f);
  ExpectNear(Engine::QuaternionToEuler(Engine::EulerToQuaternion({-30, 0, 0})), {330, 0, 0}, 1e-3f);
}

TEST_F(TransformTest, LookAtRotateAroundAndTranslate) {
  Transform* t = GameObject::Create("T")->transform();
  t->SetPosition({1, 0, 1});
  // The target differs from the position only in z, so forward is +Z; the next target differs only
  // in x.
  t->LookAt({1, 0, 5});
  ExpectNear(t->Forward(), {0, 0, 1});
  t->LookAt({4, 0, 1});
  ExpectNear(t->Forward(), {1, 0, 0});
  ExpectNear(t->Up(), {0, 1, 0});
  // The length of the direction does not matter: (0, 0, -2) gives a unit forward.
  t->SetForward({0, 0, -2});
  ExpectNear(t->Forward(), {0, 0, -1});

  // glm's constructor takes w first, so this is the identity rotation.
  t->SetRotation(Quaternion(1, 0, 0, 0));
  t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);  // (1,0,1) turned a quarter about +Y
  ExpectNear(t->Position(), {1, 0, -1});
  // The object's own facing turns along with its position.
  ExpectNear(t->Forward(), {1, 0, 0});
  t->Translate({0, 0, 2});  // along its own forward
  ExpectNear(t->Position(), {3, 0, -1});
  t->Translate({0, 1, 0}, true);
  ExpectNear(t->Position(), {3, 1, -1});
}

TEST_F(TransformTest, SiblingOrderAndActiveInHierarchyFollowTheParent) {
  GameObject* p = GameObject::Create("P");
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->transform()->SetParent(p->transform());
  b->transform()->SetParent(p->transform());
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->transform()->GetChild(0), b->transform());
  // Moving b to the front pushes a from index 0 to 1.
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  // An index past the last child gives null.
  EXPECT_EQ(p->transform()->GetChild(5), nullptr);

  p->SetActive(false);
  // The parent's state does not touch the child's own flag; only the state combined over the
  // hierarchy changes.
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_FALSE(a->ActiveInHierarchy());
  // Leaving the inactive parent is enough to make a active again, without a SetActive call.
  a->transform()->SetParent(nullptr);
  EXPECT_TRUE(a->ActiveInHierarchy());
}

}  // namespace
