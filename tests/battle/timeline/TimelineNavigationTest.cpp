#include <gtest/gtest.h>

#include <vector>

#include "battle/timeline/NavMeshAgentControlBehaviour.h"
#include "battle/timeline/TimelineNavigation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

// No navigation set: the cut-scene walks on the engine's navigation mesh, a 20 x 20
// grid of 1-unit cells at y = 0 with a wall along x = 10..11 from z = 0 to 16, and a
// closed room of one cell at (17, 17).
class TimelineNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    TimelineNavigation::SetCurrent(nullptr);
    Engine::NavGrid grid({0, 0, 0}, 1.0f, 20, 20);
    grid.SetBlock(10, 0, 10, 15, false);
    grid.SetBlock(16, 16, 18, 18, false);
    grid.SetWalkable(17, 17, true);
    Engine::NavMesh::SetGrid(grid);
    agent.start = Ref<Transform>(GameObject::Create("From")->transform());
    agent.destination = Ref<Transform>(GameObject::Create("To")->transform());
  }
  void TearDown() override { Engine::World::Reset(); }

  NavMeshAgentControlBehaviour agent;
};

TEST_F(TimelineNavigationTest, TheEngineMeshServesWhenNoneIsSet) {
  ASSERT_NE(dynamic_cast<NavMeshTimelineNavigation*>(TimelineNavigation::Current()), nullptr);
  // Markers 1.5 and 3 above the mesh are brought down onto it.
  agent.start->SetPosition({3.5f, 1.5f, 4.5f});
  agent.destination->SetPosition({15.5f, 3, 4.5f});
  const std::vector<glm::vec3>& corners = agent.GetConer();
  ExpectNear(agent.start->Position(), {3.5f, 0, 4.5f});
  ExpectNear(agent.destination->Position(), {15.5f, 0, 4.5f});

  // Round the end of the wall, from marker to marker.
  ASSERT_GT(corners.size(), 2u);
  ExpectNear(corners.front(), {3.5f, 0, 4.5f});
  ExpectNear(corners.back(), {15.5f, 0, 4.5f});
  float total = 0;
  ASSERT_EQ(agent.conorDis().size(), corners.size() - 1);
  for (size_t i = 1; i < corners.size(); ++i) {
    EXPECT_FLOAT_EQ(agent.conorDis()[i - 1], glm::distance(corners[i - 1], corners[i]));
    total += agent.conorDis()[i - 1];
    if (i + 1 < corners.size()) {
      EXPECT_GT(corners[i].z, 16.0f) << "corner " << i << " is not past the wall";
    }
  }
  EXPECT_FLOAT_EQ(agent.totalDis(), total);
  EXPECT_GT(total, 24.0f);  // the straight line is 12

  // Cached while nothing moves; a moved destination gives a new path.
  const std::vector<glm::vec3> first = corners;
  EXPECT_EQ(&agent.GetConer(), &corners);
  EXPECT_EQ(agent.GetConer(), first);
  agent.destination->SetPosition({3.5f, 0, 8.5f});
  EXPECT_EQ(agent.GetConer().size(), 2u);  // same side of the wall: straight
  ExpectNear(agent.GetConer().back(), {3.5f, 0, 8.5f});
}

TEST_F(TimelineNavigationTest, NoCompletePathOnTheEngineMeshGivesAnEmptyList) {
  struct Case {
    const char* what;
    glm::vec3 destination;
    bool clearMesh;
  };
  const Case cases[] = {
      {"closed room", {17.5f, 0, 17.5f}, false},
      {"farther than 20 from the mesh", {60, 0, 60}, false},
      {"no navigation data", {15.5f, 0, 4.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.clearMesh) Engine::NavMesh::Clear();
    NavMeshAgentControlBehaviour fresh;
    fresh.start = agent.start;
    fresh.destination = agent.destination;
    agent = fresh;
    agent.start->SetPosition({3.5f, 0, 4.5f});
    agent.destination->SetPosition(c.destination);
    EXPECT_TRUE(agent.GetConer().empty());
    EXPECT_FLOAT_EQ(agent.totalDis(), 0.0f);
    EXPECT_TRUE(agent.conorDis().empty());
  }
}

}  // namespace
}  // namespace Game
