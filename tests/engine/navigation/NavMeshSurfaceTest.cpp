/*
 * Builds surfaces on game objects and asks NavMesh what grid is in force after they wake, are
 * disabled, are destroyed or carry bad settings. NavMesh holds one grid for the whole process, and
 * the surface behind it is the one NavMeshSurface::Active() returns, so the tests compare these
 * two views. A surface installs its grid when it is enabled and takes it away when it goes, unless
 * a newer one has replaced it. The fixture empties the world and the console first, because both
 * are shared between tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"

using namespace Engine;
using ::testing::HasSubstr;

namespace {

class NavMeshSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
    NavMeshSurface::RegisterComponentType();
  }

  // A surface made inactive, set, then woken: as a level brings it with its fields.
  static NavMeshSurface* Surface(const char* name, const Vector3& origin, float cellSize, int cols,
                                 int rows) {
    GameObject* go = GameObject::Create(name);
    // The object has to sleep before AddComponent. Added to an active object, the surface would
    // wake before its fields below are set.
    go->SetActive(false);
    auto* s = go->AddComponent<NavMeshSurface>();
    s->origin = origin;
    s->cellSize = cellSize;
    s->cols = cols;
    s->rows = rows;
    go->SetActive(true);
    return s;
  }
};

}  // namespace

TEST_F(NavMeshSurfaceTest, IsTheNavigationMeshWhileEnabled) {
  // 20 cells of 1 unit from -10 cover x and z from -10 to 10, so both ends of the path below lie
  // on the grid.
  NavMeshSurface* ground = Surface("Ground", {-10, 2, -10}, 1, 20, 20);
  ASSERT_TRUE(NavMesh::HasData());
  EXPECT_EQ(NavMeshSurface::Active(), ground);
  NavMeshHit hit;
  // The query point is 2 units under the surface, inside the range of 5, and x and z come back
  // unchanged.
  ASSERT_TRUE(NavMesh::SamplePosition({3.5f, 0, 4.5f}, hit, 5, NavMesh::AllAreas));
  EXPECT_EQ(hit.position, Vector3(3.5f, 2, 4.5f)) << "the surface lies at the origin's height";
  NavMeshPath path;
  EXPECT_TRUE(NavMesh::CalculatePath({-8, 2, 0}, {8, 2, 0}, NavMesh::AllAreas, path));

  ground->SetEnabled(false);
  EXPECT_FALSE(NavMesh::HasData());
  EXPECT_EQ(NavMeshSurface::Active(), nullptr);
  ground->SetEnabled(true);
  EXPECT_TRUE(NavMesh::HasData());
  Object::DestroyImmediate(ground->gameObject());
  EXPECT_FALSE(NavMesh::HasData()) << "a level unloaded takes its surface with it";
}

TEST_F(NavMeshSurfaceTest, ANewerSurfaceTakesOverAndOutlivesTheOlder) {
  NavMeshSurface* first = Surface("First", {0, 0, 0}, 1, 4, 4);
  NavMeshSurface* second = Surface("Second", {100, 5, 100}, 2, 4, 4);
  EXPECT_EQ(NavMeshSurface::Active(), second);
  EXPECT_EQ(NavMesh::Grid().Origin(), Vector3(100, 5, 100));
  first->SetEnabled(false);
  ASSERT_TRUE(NavMesh::HasData()) << "the older surface leaves its successor in place";
  EXPECT_EQ(NavMesh::Grid().Origin(), Vector3(100, 5, 100));
  second->SetEnabled(false);
  EXPECT_FALSE(NavMesh::HasData());
}

TEST_F(NavMeshSurfaceTest, SettingsThatMakeNoGridAreRefusedByName) {
  // In the last case both sides are positive, but 4096 x 4096 makes 16777216 cells, so the product
  // has a limit of its own.
  const struct {
    float cellSize;
    int cols, rows;
    const char* field;
  } cases[] = {{0, 4, 4, "cellSize"},
               {-1, 4, 4, "cellSize"},
               {1, 0, 4, "cols"},
               {1, 4, -2, "rows"},
               {1, 4096, 4096, "cols x rows"}};
  // A good surface is in force first, so a refusal that cleared or replaced the grid would show.
  NavMeshSurface* kept = Surface("Kept", {7, 1, 7}, 1, 3, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // Cleared per case, so the one error counted below belongs to this case.
    Console::Clear();
    NavMeshSurface* bad = Surface("Bad", {0, 0, 0}, c.cellSize, c.cols, c.rows);
    EXPECT_EQ(Console::Count(LogType::Error, std::string("NavMeshSurface on 'Bad': ") + c.field), 1u);
    EXPECT_EQ(NavMeshSurface::Active(), kept) << "the mesh in force stays";
    EXPECT_EQ(NavMesh::Grid().Origin(), Vector3(7, 1, 7));
    Object::DestroyImmediate(bad->gameObject());
    EXPECT_TRUE(NavMesh::HasData()) << "a refused surface clears nothing when it goes";
  }
}

TEST_F(NavMeshSurfaceTest, ALevelsSurfaceComesWithItsFieldsAndInstallsItsGrid) {
  const auto data = nlohmann::json::parse(R"({"name": "Level", "components": [
      {"type": "NavMeshSurface", "fields": {"origin": [-5, 3, -5], "cellSize": 0.5, "cols": 20, "rows": 10}}]})");
  std::string error;
  GameObject* level = BuildObjectTree(data, nullptr, nullptr, nullptr, error);
  ASSERT_NE(level, nullptr) << error;
  auto* s = level->GetComponent<NavMeshSurface>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->origin, Vector3(-5, 3, -5));
  EXPECT_EQ(s->cols, 20);
  EXPECT_EQ(s->rows, 10);
  EXPECT_FLOAT_EQ(s->cellSize, 0.5f);
  // Woken with its fields: the level's grid is the navigation mesh.
  ASSERT_TRUE(NavMesh::HasData());
  EXPECT_EQ(NavMesh::Grid().Origin(), Vector3(-5, 3, -5));
  EXPECT_EQ(NavMesh::Grid().Cols(), 20);
  EXPECT_EQ(Console::Count(LogType::Error), 0u);
}
