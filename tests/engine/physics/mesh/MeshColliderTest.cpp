#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/mesh/MeshCollider.h"

using namespace Engine;

namespace {

// A roof of two triangles over x, z in [0, 2]: height rises with x (y = x).
std::shared_ptr<Mesh> Ramp() {
  auto mesh = Mesh::Create("ramp");
  mesh->SetVertices({{0, 0, 0}, {2, 2, 0}, {2, 2, 2}, {0, 0, 2}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

class MeshColliderTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
};

}  // namespace

TEST_F(MeshColliderTest, RayHitsTheTrianglesUnderItInWorldSpace) {
  GameObject* go = GameObject::Create("ramp");
  go->transform()->SetPosition({10, 0, 0});
  auto* collider = go->AddComponent<MeshCollider>();
  collider->SetSharedMesh(Ramp());

  RaycastHit hit;
  const struct {
    float x, z;
    bool hits;
    float y;
  } cases[] = {{10.5f, 0.5f, true, 0.5f},
               {11.5f, 1.5f, true, 1.5f},
               {11.9f, 0.1f, true, 1.9f},
               {9.9f, 1.0f, false, 0},
               {11.0f, 2.1f, false, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Physics::Raycast(Vector3(c.x, 10, c.z), Vector3(0, -1, 0), &hit), c.hits) << c.x << "," << c.z;
    if (c.hits) {
      EXPECT_NEAR(hit.point.y, c.y, 1e-4);
      EXPECT_GT(hit.normal.y, 0);  // towards the ray
      EXPECT_EQ(hit.collider, collider);
    }
  }

  go->transform()->SetPosition({0, 5, 0});  // the cache follows the transform
  ASSERT_TRUE(Physics::Raycast(Vector3(1, 10, 1), Vector3(0, -1, 0), &hit));
  EXPECT_NEAR(hit.point.y, 6, 1e-4);
  Vector3 mn, mx;
  collider->GetBounds(mn, mx);
  EXPECT_EQ(mn, Vector3(0, 5, 0));
  EXPECT_EQ(mx, Vector3(2, 7, 2));
}

TEST_F(MeshColliderTest, NoMeshOrBrokenIndicesHitNothingAndLinesAreNotSurfaces) {
  auto* collider = GameObject::Create("empty")->AddComponent<MeshCollider>();
  EXPECT_FALSE(Physics::Raycast(Vector3(1, 10, 1), Vector3(0, -1, 0)));

  auto broken = Mesh::Create();
  broken->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 0, 2}});
  broken->SetTriangles({0, 1, 7});
  broken->SetIndices({0, 1, 1, 2}, MeshTopology::Lines, 1);
  collider->SetSharedMesh(broken);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 10, 0.5f), Vector3(0, -1, 0)));

  broken->SetTriangles({0, 2, 1});
  collider->Refresh();
  EXPECT_TRUE(Physics::Raycast(Vector3(0.5f, 10, 0.5f), Vector3(0, -1, 0)));
  EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, -10, 0.5f), Vector3(0, -1, 0)));  // below, pointing away
}
