/*
 * Runs the NavMesh queries and NavMeshAgent on a small grid whose answers can be worked out by
 * hand. The queries are static calls on one shared grid, which the fixture sets anew for each
 * test. Point, edge and ray queries fill a NavMeshHit, path queries fill a NavMeshPath, and agents
 * follow such paths as World::Step advances time. Raycast returns true when something blocks the
 * way, so a clear line is a false result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"

using namespace Engine;

namespace {

// 10 x 10 cells of 1 unit from the origin, with a wall at column 5 for rows 0..7
// (a gap at rows 8 and 9).
NavGrid WalledGrid() {
  // Block bounds are inclusive, so the wall covers x from 5 to 6 and z from 0 to 8.
  NavGrid g({0, 0, 0}, 1.0f, 10, 10);
  g.SetBlock(5, 0, 5, 7, false);
  return g;
}

class NavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first because it also drops the navigation grid; after SetGrid it would
    // leave the tests with nothing to query.
    World::Reset();
    NavMesh::SetGrid(WalledGrid());
  }
};

}  // namespace

TEST_F(NavMeshTest, SamplePositionFindsTheNearestSurfaceWithinTheRange) {
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({2.5f, 3, 2.5f}, hit, 5, NavMesh::AllAreas));
  EXPECT_EQ(hit.position, Vector3(2.5f, 0, 2.5f));
  EXPECT_FLOAT_EQ(hit.distance, 3);
  // Same point, but the surface is 3 units below and the range is now 2. A failed query also sets
  // hit.hit to false.
  EXPECT_FALSE(NavMesh::SamplePosition({2.5f, 3, 2.5f}, hit, 2, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);
  // At x = 5.4 the left face is 0.4 away and the right face 0.6, so the answer is x = 5.
  ASSERT_TRUE(NavMesh::SamplePosition({5.4f, 0, 2}, hit, 1, NavMesh::AllAreas));  // inside the wall
  EXPECT_EQ(hit.position, Vector3(5, 0, 2));
  ASSERT_TRUE(NavMesh::SamplePosition({-3, 0, 4}, hit, 4, NavMesh::AllAreas));  // outside the grid
  EXPECT_EQ(hit.position, Vector3(0, 0, 4));
  // The last argument is a mask with one bit per area, not an area number.
  EXPECT_FALSE(NavMesh::SamplePosition({2, 0, 2}, hit, 10, 1 << 3));  // no cell of area 3
  World::Reset();
  EXPECT_FALSE(NavMesh::SamplePosition({2, 0, 2}, hit, 10, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::Raycast({2, 0, 2}, {4, 0, 2}, hit, NavMesh::AllAreas));  // nothing to walk
}

TEST_F(NavMeshTest, ClosestEdgeIsOnTheBorderOfTheWalkableCells) {
  NavMeshHit hit;
  // The wall's face at x = 5 is 0.8 away, nearer than the grid's borders.
  ASSERT_TRUE(NavMesh::FindClosestEdge({4.2f, 0, 3.5f}, hit, NavMesh::AllAreas));
  EXPECT_TRUE(hit.hit);
  EXPECT_EQ(hit.position, Vector3(5, 0, 3.5f));  // the wall's left face
  EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
  EXPECT_NEAR(hit.distance, 0.8f, 1e-5);
  ASSERT_TRUE(NavMesh::FindClosestEdge({1, 0, 0.3f}, hit, NavMesh::AllAreas));
  EXPECT_EQ(hit.position, Vector3(1, 0, 0));  // the grid's own border
  NavMesh::Clear();
  EXPECT_FALSE(NavMesh::FindClosestEdge({1, 0, 1}, hit, NavMesh::AllAreas));
}

TEST_F(NavMeshTest, RayStopsEarlyAtTheWallAndGetsThroughTheGap) {
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::Raycast({2.5f, 0, 2.5f}, {8.5f, 0, 2.5f}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.x, 5, 1e-5);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-5);
  // Both ends lie in rows 8 and 9, so the line passes the gap. Without an obstacle the hit
  // position is the end of the ray.
  EXPECT_FALSE(NavMesh::Raycast({2.5f, 0, 8.5f}, {8.5f, 0, 9.2f}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.x, 8.5f, 1e-5);
  EXPECT_TRUE(NavMesh::Raycast({5.5f, 0, 2}, {1, 0, 2}, hit, NavMesh::AllAreas));  // starts in the wall
  EXPECT_EQ(hit.position, Vector3(5.5f, 0, 2));
}

TEST_F(NavMeshTest, PathGoesRoundTheWallThroughTheGap) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({2.5f, 0.5f, 2.5f}, {8.5f, 0, 2.5f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  const auto& c = path.corners();
  // The wall cuts the straight line, so start and end alone cannot make a path.
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c.front(), Vector3(2.5f, 0, 2.5f));
  EXPECT_EQ(c.back(), Vector3(8.5f, 0, 2.5f));
  bool throughGap = false;
  NavMeshHit hit;
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    EXPECT_FALSE(NavMesh::Raycast(c[i], c[i + 1], hit, NavMesh::AllAreas)) << i;  // every leg is walkable
    // The wall ends at z = 8, so a corner there or beyond means the path went round its end.
    if (c[i].z >= 8) throughGap = true;
  }
  EXPECT_TRUE(throughGap);

  ASSERT_TRUE(NavMesh::CalculatePath({1, 0, 1}, {3, 0, 4}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.corners().size(), 2u);  // straight line

  NavGrid closed = WalledGrid();
  // Filling rows 8 and 9 splits the grid into two halves with no link.
  closed.SetBlock(5, 8, 5, 9, false);
  NavMesh::SetGrid(closed);
  // The path object still holds the corners of the last success, so a failed search has to empty
  // them.
  EXPECT_FALSE(NavMesh::CalculatePath({2.5f, 0, 2.5f}, {8.5f, 0, 2.5f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners().empty());
  EXPECT_FALSE(
      NavMesh::CalculatePath({2.5f, 0, 2.5f}, {30, 0, 2.5f}, NavMesh::AllAreas, path));  // off the mesh
}

TEST_F(NavMeshTest, AgentWarpsOntoTheSurfaceAndWalksItsPath) {
  auto* agent = GameObject::Create("agent")->AddComponent<NavMeshAgent>();
  EXPECT_FALSE(agent->Warp({40, 0, 40}));
  ASSERT_TRUE(agent->Warp({1.5f, 1, 1.5f}));
  EXPECT_EQ(agent->transform()->Position(), Vector3(1.5f, 0, 1.5f));
  EXPECT_FALSE(agent->SetDestination({40, 0, 1}));
  EXPECT_FALSE(agent->hasPath());
  ASSERT_TRUE(agent->SetDestination({8.5f, 0, 1.5f}));
  EXPECT_TRUE(agent->hasPath());
  agent->SetSpeed(5);
  // At speed 5 the limit of 400 steps of 0.05 allows 100 units of walking, far more than the
  // detour needs. The loop ends as soon as the path is used up.
  for (int i = 0; i < 400 && agent->hasPath(); ++i) World::Step(0.05f);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_NEAR(glm::length(agent->transform()->Position() - Vector3(8.5f, 0, 1.5f)), 0, 1e-4);
}

// The pre-update hook runs once per frame in which agents move, before the first moves,
// and goes with a world reset.
TEST_F(NavMeshTest, PreUpdateHookRunsOncePerNavigationUpdate) {
  std::vector<float> seen;
  auto* a = GameObject::Create("a")->AddComponent<NavMeshAgent>();
  auto* b = GameObject::Create("b")->AddComponent<NavMeshAgent>();
  ASSERT_TRUE(a->Warp({0.5f, 0, 0.5f}));
  ASSERT_TRUE(b->Warp({0.5f, 0, 9.5f}));
  ASSERT_TRUE(a->SetDestination({3.5f, 0, 0.5f}));
  ASSERT_TRUE(b->SetDestination({3.5f, 0, 9.5f}));
  // Both agents start at x = 0.5, so the sum is 1 as long as neither has moved. Had one moved
  // before the hook ran, the first value would be larger.
  NavMesh::onPreUpdate = [&] { seen.push_back(a->transform()->Position().x + b->transform()->Position().x); };
  World::StepFrames(2, 0.1f);
  a->SetIsStopped(true);
  b->SetIsStopped(true);
  World::Step(0.1f);  // nothing moves: no navigation update
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0], 1.0f);
  // One frame of 0.1 carries each agent 0.35 along x, so the second call sees 1.7.
  EXPECT_FLOAT_EQ(seen[1], 1.0f + 2 * 0.35f);
  World::Reset();
  EXPECT_FALSE(NavMesh::onPreUpdate);
}
