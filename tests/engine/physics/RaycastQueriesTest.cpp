/*
 * Compares the different forms of raycast with each other instead of with fixed numbers. The same
 * rays go through the batch query, the list query, the list query with a reused buffer and the
 * nearest-hit query, under several masks, trigger rules and ranges, and all have to agree. A
 * second test fixes the order of hits at equal distance. Colliders and the global trigger setting
 * are shared state, so the fixture resets them before and after.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

using namespace Engine;

namespace {

class RaycastQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Physics::SetQueriesHitTriggers(true);
  }
  void TearDown() override {
    Physics::SetQueriesHitTriggers(true);
    World::Reset();
  }
  // Returns the collider already in place, so callers can chain its setup in one statement.
  template <class T>
  static T* Make(const char* name, const Vector3& at, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    return go->AddComponent<T>();
  }
};

// A stack of shapes under the rays: a box, a sphere, a plane, a trigger, one on layer
// 5, one disabled and one on an inactive object.
TEST_F(RaycastQueriesTest, ABatchFindsWhatEachRayFindsAlone) {
  Make<BoxCollider>("box", {0, 0, 0})->SetSize({4, 1, 4});
  Make<SphereCollider>("sphere", {1, 3, 1})->SetRadius(1);
  Make<PlaneCollider>("plane", {0, -2, 0});
  Make<BoxCollider>("trigger", {-1, 5, -1})->SetIsTrigger(true);
  Make<BoxCollider>("layer 5", {0, 7, 0}, 5)->SetSize({4, 1, 4});
  Make<BoxCollider>("disabled", {0, 8, 0})->SetEnabled(false);
  Make<BoxCollider>("inactive", {0, 9, 0})->gameObject()->SetActive(false);

  std::vector<Ray> rays;
  // Steps of 0.5 from -3 to 3 give 13 values per axis and 169 rays. The outer ones miss the 4 x 4
  // boxes, so hits and misses are both covered.
  for (float x = -3; x <= 3; x += 0.5f)
    for (float z = -3; z <= 3; z += 0.5f) rays.emplace_back(Vector3(x, 20, z), Vector3(0, -1, 0));
  rays.emplace_back(Vector3(1, 3, -9), Vector3(0, 0, 1));  // sideways through the sphere

  // A range of 18 from y = 20 ends at y = 2: the sphere's top at 4 is reached, the box's top at
  // 0.5 is not.
  struct Query {
    int mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
  };
  const Query queries[] = {
      {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, Physics::kInfinity},
      {Physics::kAllLayers, QueryTriggerInteraction::Ignore, Physics::kInfinity},
      {1 << 5, QueryTriggerInteraction::Collide, Physics::kInfinity},
      {Physics::kAllLayers, QueryTriggerInteraction::Collide, 18.0f},  // short of the box
  };
  for (const Query& q : queries) {
    SCOPED_TRACE(testing::Message() << q.mask << " " << static_cast<int>(q.triggers) << " " << q.maxDistance);
    // Hits are gathered by ray index, so the test does not depend on the order in which the batch
    // reports them.
    std::map<size_t, std::vector<std::pair<Collider*, float>>> batch;
    Physics::RaycastAllBatch(rays, q.maxDistance, q.mask, q.triggers, [&](size_t i, const RaycastHit& h) {
      batch[i].emplace_back(h.collider, h.distance);
    });
    size_t total = 0;
    // One buffer serves all rays. If the query added to it without clearing, the size check would
    // fail at the first ray that follows a hit.
    std::vector<RaycastHit> reused;
    for (size_t i = 0; i < rays.size(); ++i) {
      const std::vector<RaycastHit> alone = Physics::RaycastAll(rays[i], q.maxDistance, q.mask, q.triggers);
      Physics::RaycastAll(rays[i], reused, q.maxDistance, q.mask, q.triggers);
      ASSERT_EQ(reused.size(), alone.size()) << "ray " << i;
      // For a ray without hits this creates an empty list, so the sizes can still be compared.
      auto& got = batch[i];
      ASSERT_EQ(got.size(), alone.size()) << "ray " << i;
      for (size_t k = 0; k < alone.size(); ++k) {
        EXPECT_EQ(reused[k].collider, alone[k].collider);
        bool found = false;
        // Distances are compared exactly: the batch has to give the same float as the single
        // query, not a close one.
        for (const auto& [c, d] : got) found = found || (c == alone[k].collider && d == alone[k].distance);
        EXPECT_TRUE(found) << "ray " << i << " misses " << alone[k].collider->gameObject()->Name();
      }
      // The nearest hit alone is the first of all hits.
      RaycastHit first;
      EXPECT_EQ(Physics::Raycast(rays[i], &first, q.maxDistance, q.mask, q.triggers), !alone.empty());
      if (!alone.empty()) {
        EXPECT_EQ(first.collider, alone.front().collider);
      }
      total += alone.size();
    }
    // Two empty results would agree as well, so each query must hit something.
    EXPECT_GT(total, 0u);
  }
}

TEST_F(RaycastQueriesTest, EqualDistancesGoToTheOlderCollider) {
  // Both boxes fill the same space, so the ray meets both at 9.5 and distance cannot decide
  // between them.
  BoxCollider* older = Make<BoxCollider>("older", {0, 0, 0});
  BoxCollider* newer = Make<BoxCollider>("newer", {0, 0, 0});
  const Ray down({0, 10, 0}, {0, -1, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down, &hit));
  EXPECT_EQ(hit.collider, older);
  older->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(down, &hit));
  EXPECT_EQ(hit.collider, newer);
  // A collider made after others were destroyed still sorts by age.
  Object::DestroyImmediate(older->gameObject());
  BoxCollider* newest = Make<BoxCollider>("newest", {0, 0, 0});
  const auto hits = Physics::RaycastAll(down);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, newer);
  EXPECT_EQ(hits[1].collider, newest);
}

}  // namespace
