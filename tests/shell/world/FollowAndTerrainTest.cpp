/*
 * Checks two scene helpers: a component that copies a target's position, rotation and scale onto
 * its own object, and a terrain component that turns an (x, z) pair into a ground height. The
 * follower tests set up the component, run one world step and read the transform, since the copy
 * happens during the step. The terrain tests call the height query directly; it casts a ray at the
 * ground layer and then refines the hit with the navigation mesh. World, console and layer names
 * are global, so the fixtures reset what they use before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "shell/world/TerrainCollider.h"
#include "shell/world/TransformByTarget.h"

using Engine::GameObject;
using Engine::Vector3;
using Game::TerrainCollider;
using Game::TransformByTarget;

namespace {

class FollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    target = GameObject::Create("target")->transform();
    target->SetPosition({1, 2, 3});
  }
  // The default start differs from the target on all three axes, so an axis that is not synced
  // shows up as its old 10, 20 or 30.
  TransformByTarget* Follower(const Vector3& at = {10, 20, 30}) {
    GameObject* go = GameObject::Create("follower");
    go->transform()->SetPosition(at);
    auto* f = go->AddComponent<TransformByTarget>();
    f->SetTarget(target);
    return f;
  }
  Engine::Transform* target = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

TEST_F(FollowTest, PositionFollowsTheSyncedAxesWithTheOffset) {
  // In the third case y is not synced, so its offset of 5 is ignored and y stays 20, while z
  // becomes 3 + 1 = 4.
  const struct {
    bool x, y, z, local;
    Vector3 offset;
    Vector3 expected;
  } cases[] = {
      {true, true, true, false, {0, 0, 0}, {1, 2, 3}},
      {false, true, false, false, {0, 0, 0}, {10, 2, 30}},  // only the height
      {true, false, true, false, {0, 5, 1}, {1, 20, 4}},
      {true, true, true, true, {0, 0, 2}, {3, 2, 3}},  // 2 ahead of a target facing +x
  };
  // A yaw of 90 turns the target's +z to +x, so the local offset (0, 0, 2) becomes (2, 0, 0) and x
  // ends at 1 + 2 = 3.
  target->SetEulerAngles({0, 90, 0});
  for (const auto& c : cases) {
    TransformByTarget* f = Follower();
    f->SetSyncPositionX(c.x);
    f->SetSyncPositionY(c.y);
    f->SetSyncPositionZ(c.z);
    f->localOffset = c.local;
    f->SetPositionOffset(c.offset);
    Engine::World::Step(0.016f);
    ExpectNear(f->transform()->Position(), c.expected);
    Engine::Object::DestroyImmediate(f->gameObject());
  }
}

TEST_F(FollowTest, DeadBandKeepsSmallMovesOutAndTakesLargerOnes) {
  TransformByTarget* f = Follower();
  f->SetSyncPositionPrecision(0.5f);
  Engine::World::Step(0.016f);
  ExpectNear(f->transform()->Position(), {1, 2, 3});
  target->SetPosition({1.4f, 2, 3});
  Engine::World::Step(0.016f);
  ExpectNear(f->transform()->Position(), {1, 2, 3});  // 0.4 is inside the band
  // The band is measured from the follower, still at x = 1, not from the target's last place: 1.6
  // - 1.4 = 0.2 alone would not move it.
  target->SetPosition({1.6f, 2, 3});
  Engine::World::Step(0.016f);
  ExpectNear(f->transform()->Position(), {1.6f, 2, 3});  // 0.6 is not
}

TEST_F(FollowTest, RotationAndScaleFollowWhenAskedAndMainCameraIsFound) {
  TransformByTarget* f = Follower();
  f->SetSyncRotation(true);
  f->SetSyncScale(true);
  f->rotOffset = {0, 10, 0};
  target->SetEulerAngles({0, 30, 0});
  target->SetLocalScale({2, 2, 2});
  Engine::World::Step(0.016f);
  EXPECT_NEAR(f->transform()->EulerAngles().y, 40, 1e-3);
  ExpectNear(f->transform()->LocalScale(), {2, 2, 2});

  f->SetTarget(nullptr);
  // Moving the target after it was cleared would expose a follower still holding the old pointer.
  target->SetPosition({7, 7, 7});
  Engine::World::Step(0.016f);
  ExpectNear(f->transform()->Position(), {1, 2, 3});  // no target: nothing moves

  GameObject* cam = GameObject::Create("cam");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 9, 0});
  GameObject* go = GameObject::Create("billboard");
  // The object stays inactive until findType is set, so the component is already configured when
  // it first becomes active.
  go->SetActive(false);
  auto* byCam = go->AddComponent<TransformByTarget>();
  byCam->findType = TransformByTarget::FindType::MainCamera;
  go->SetActive(true);
  Engine::World::Step(0.016f);
  ExpectNear(go->transform()->Position(), {0, 9, 0});
}

namespace {

class TerrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Engine::LayerMask::ResetLayerNames();
    // The name must exist before the terrain object is activated, as the component looks its layer
    // up by name.
    Engine::LayerMask::SetLayerName(9, "ColliderScene");
    GameObject* go = GameObject::Create("Ground");
    go->SetActive(false);
    terrain = go->AddComponent<TerrainCollider>();
    terrain->edgeMinPos = {-50, -5, -50};
    terrain->edgeMaxPos = {50, 5, 50};
    go->SetActive(true);
    ground = GameObject::Create("plane");
    ground->transform()->SetPosition({0, 2, 0});
    ground->SetLayer(9);
    ground->AddComponent<Engine::PlaneCollider>();  // 10 x 10 around the origin
  }
  // Layer names outlive the test, so they are put back for whatever runs next.
  void TearDown() override { Engine::LayerMask::ResetLayerNames(); }
  TerrainCollider* terrain = nullptr;
  GameObject* ground = nullptr;
};

}  // namespace

TEST_F(TerrainTest, HeightComesFromTheNavMeshNearTheGroundHit) {
  EXPECT_EQ(terrain->gameObject()->Layer(), 9);
  // The grid lies 0.1 above the plane at 2, so a result of 2.1 can only come from the navigation
  // mesh, not from the ray hit.
  Engine::NavGrid grid({-5, 2.1f, -5}, 1, 10, 10);
  Engine::NavMesh::SetGrid(grid);
  EXPECT_FLOAT_EQ(terrain->GetHeight(1, 1), 2.1f);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "NavMesh SampleFailed"), 0u);
  ExpectNear(TerrainCollider::SamplePos({1, 3, 1}), {1, 2.1f, 1});
  ExpectNear(TerrainCollider::SamplePos({40, 3, 1}), {40, 3, 1});  // nothing within 10: unchanged
}

TEST_F(TerrainTest, WithoutNavMeshTheHitHeightIsLoggedAndReturned) {
  EXPECT_FLOAT_EQ(terrain->GetHeight(1, 3), 2);
  EXPECT_EQ(
      Engine::Console::Count(Engine::LogType::Error, "NavMesh SampleFailed!position=(1.00, 2.00, 3.00)"), 1u);
}

TEST_F(TerrainTest, NeighbourProbesCoverAHoleAndNoHitIsZero) {
  // Only the probe 0.2 to the left lands on the ground: x = 5.1 is past its edge at 5.
  EXPECT_FLOAT_EQ(terrain->GetHeight(5.1f, 0), 2);
  // The left probe lands at 5.3 - 0.2 = 5.1, still past the edge at 5, so every probe misses.
  EXPECT_FLOAT_EQ(terrain->GetHeight(5.3f, 0), 0);  // 0 means unknown
  ground->SetLayer(0);                              // not on "ColliderScene"
  EXPECT_FLOAT_EQ(terrain->GetHeight(0, 0), 0);
  // A ground above the box's top is out of the ray's reach.
  ground->SetLayer(9);
  ground->transform()->SetPosition({0, 7, 0});
  EXPECT_FLOAT_EQ(terrain->GetHeight(0, 0), 0);
}

TEST_F(TerrainTest, TheTaggedGroundIsFoundOrMissingIsReported) {
  // The fixture's terrain exists but carries no tag, which shows that the search goes by tag and
  // not by component.
  EXPECT_EQ(TerrainCollider::FindInScene(), nullptr);
  EXPECT_FLOAT_EQ(TerrainCollider::HeightAt(0, 0), 0);
  EXPECT_EQ(
      Engine::Console::Count(Engine::LogType::Error, "TerrainCollider: no object tagged TerrainCollider"),
      1u);
  ground->SetTag("TerrainCollider");
  EXPECT_FLOAT_EQ(TerrainCollider::HeightAt(0, 0), 0);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "has no TerrainCollider component"), 1u);
  // The plane gives up the tag first, so that just one object carries it during the lookup.
  ground->SetTag("Untagged");
  terrain->gameObject()->SetTag("TerrainCollider");
  EXPECT_EQ(TerrainCollider::FindInScene(), terrain);
  EXPECT_FLOAT_EQ(TerrainCollider::HeightAt(0, 0), 2);
}
