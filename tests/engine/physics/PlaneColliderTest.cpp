/*
 * Casts rays at flat rectangular colliders, alone and stacked with a box. Hits depend on the
 * object's position and scale, on the ray's length and on the layer mask. Objects are placed
 * straight through their transforms, and the queries need no world step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

using namespace Engine;

namespace {

class PlaneColliderTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
};

}  // namespace

TEST_F(PlaneColliderTest, RaysHitTheRectangleFromEitherSideAndMissPastItsEdge) {
  GameObject* ground = GameObject::Create("ground");
  ground->transform()->SetPosition({0, 1, 0});
  // At scale 1 the plane is 10 x 10, so here it spans x from -10 to 10 and z from -5 to 5.
  ground->transform()->SetLocalScale({2, 1, 1});  // 20 x 10
  ground->AddComponent<PlaneCollider>();

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(9, 5, 0), Vector3(0, -1, 0), &hit));
  EXPECT_EQ(hit.collider->gameObject(), ground);
  EXPECT_NEAR(hit.distance, 4, 1e-5);
  EXPECT_NEAR(hit.point.y, 1, 1e-5);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5);

  ASSERT_TRUE(Physics::Raycast(Vector3(0, -3, 4), Vector3(0, 1, 0), &hit));
  EXPECT_NEAR(hit.normal.y, -1, 1e-5);  // faces the ray

  EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 5.5f), Vector3(0, -1, 0)));  // past the 10-unit depth
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(1, 0, 0)));      // parallel
  // The plane lies 4 units below the start, and the ray is limited to 3.5.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), nullptr, 3.5f));  // too short
}

TEST_F(PlaneColliderTest, AllHitsComeNearestFirstWithBoxesAndPlanes) {
  // The objects are made from the bottom up, so a list in order of creation would come out
  // reversed from the one expected.
  GameObject* low = GameObject::Create("low");
  low->AddComponent<PlaneCollider>();
  GameObject* box = GameObject::Create("box");
  box->transform()->SetPosition({0, 2, 0});
  box->AddComponent<BoxCollider>();
  GameObject* high = GameObject::Create("high");
  high->transform()->SetPosition({0, 4, 0});
  high->SetLayer(8);
  high->AddComponent<PlaneCollider>();

  const auto hits = Physics::RaycastAll(Ray({0, 10, 0}, {0, -1, 0}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject(), high);
  EXPECT_EQ(hits[1].collider->gameObject(), box);
  // The box is 1 high around y = 2, so its top is at 2.5 and 10 - 2.5 = 7.5.
  EXPECT_NEAR(hits[1].distance, 7.5f, 1e-5);
  EXPECT_EQ(hits[2].collider->gameObject(), low);

  EXPECT_EQ(Physics::RaycastAll(Ray({0, 10, 0}, {0, -1, 0}), Physics::kInfinity, 1 << 8).size(), 1u);
  RaycastHit first;
  // Mask 1 holds layer 0 alone, so the nearer plane on layer 8 is passed over.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), &first, Physics::kInfinity, 1));
  EXPECT_EQ(first.collider->gameObject(), box);
}
