/*
 * Checks raycasts against triangle meshes, first on shapes small enough to work out by hand, then
 * on a wavy terrain against a plain search over all its triangles. A MeshCollider takes its
 * triangles from a shared mesh and follows the object's transform, but edits to the mesh itself
 * need a Refresh. Physics::Raycast is the way in for these tests, so they also cover how the
 * collider is found among the others.
 */
#include <cmath>
#include <vector>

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
  // The two triangles share the diagonal from vertex 0 to vertex 2 and together cover the whole
  // square.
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
  // The object stands at x = 10, so the height expected is x - 10. The last two points lie 0.1
  // outside the square, one on each axis.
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
  // The ramp is 1 high at x = 1 and is now raised by 5, which makes 6.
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
  // Index 7 points past the three vertices, so the triangle has to be dropped, not read.
  broken->SetTriangles({0, 1, 7});
  // The lines go into submesh 1 beside the broken triangle, so the mesh has valid indices but no
  // valid surface.
  broken->SetIndices({0, 1, 1, 2}, MeshTopology::Lines, 1);
  collider->SetSharedMesh(broken);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 10, 0.5f), Vector3(0, -1, 0)));

  // With this order the cross product of the edges points up, (0, 4, 0); for the ramp it points
  // down, (4, -4, 0). Rays from above hit both, so winding does not decide a hit.
  broken->SetTriangles({0, 2, 1});
  // The mesh was changed in place after it was assigned, and this makes the collider take in the
  // new triangles.
  collider->Refresh();
  EXPECT_TRUE(Physics::Raycast(Vector3(0.5f, 10, 0.5f), Vector3(0, -1, 0)));
  EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, -10, 0.5f), Vector3(0, -1, 0)));  // below, pointing away
}

namespace {

// The nearest hit over every triangle, the slow way.
bool BruteForce(const Mesh& mesh, const Matrix4x4& m, const Ray& ray, float& best) {
  // Starts at infinity, which also marks "no hit" in the return value.
  best = Physics::kInfinity;
  const auto& v = mesh.vertices();
  const auto idx = mesh.triangles();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    // Corners are moved to world space, so the ray can be used as it is and t needs no scaling
    // back.
    const Vector3 a = Vector3(m * glm::vec4(v[static_cast<size_t>(idx[i])], 1));
    const Vector3 b = Vector3(m * glm::vec4(v[static_cast<size_t>(idx[i + 1])], 1));
    const Vector3 c = Vector3(m * glm::vec4(v[static_cast<size_t>(idx[i + 2])], 1));
    const Vector3 e1 = b - a, e2 = c - a, p = glm::cross(ray.direction, e2);
    const float det = glm::dot(e1, p);
    // A determinant near zero means that the ray runs along the triangle's plane, and dividing by
    // it would give useless values.
    if (std::abs(det) < 1e-12f) continue;
    const Vector3 s = ray.origin - a, q = glm::cross(s, e1);
    // u and w place the point within the triangle, and t is how far along the ray it lies. It
    // equals the distance because the ray's direction has length 1.
    const float u = glm::dot(s, p) / det, w = glm::dot(ray.direction, q) / det, t = glm::dot(e2, q) / det;
    if (u >= 0 && u <= 1 && w >= 0 && u + w <= 1 && t > 0 && t < best) best = t;
  }
  return best < Physics::kInfinity;
}

}  // namespace

TEST_F(MeshColliderTest, SlantedRaysOverABumpyTerrainFindTheNearestTriangle) {
  constexpr int n = 24;
  auto mesh = Mesh::Create("bumps");
  std::vector<glm::vec3> verts;
  std::vector<int> tris;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      verts.emplace_back(
          x, 2.0f * std::sin(0.7f * static_cast<float>(x)) * std::cos(0.5f * static_cast<float>(z)), z);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // A row holds n + 1 = 25 vertices, so x = 2, z = 1 gives 27. Its square has the corners 27,
      // 28, 52 and 53, split into two triangles.
      const int a = z * (n + 1) + x;
      tris.insert(tris.end(), {a, a + n + 1, a + 1, a + 1, a + n + 1, a + n + 2});
    }
  mesh->SetVertices(std::move(verts));
  mesh->SetTriangles(std::move(tris));
  GameObject* go = GameObject::Create("terrain");
  go->transform()->SetPosition({-5, 1, 3});
  // The turn takes the terrain off the world axes, so an error in moving rays or bounds between
  // spaces would show.
  go->transform()->SetEulerAngles({0, 30, 0});
  go->AddComponent<MeshCollider>()->SetSharedMesh(mesh);

  int hits = 0;
  for (int i = 0; i < 300; ++i) {
    const float k = static_cast<float>(i);
    // The origins follow from i alone, so each run casts the same rays. They start at y = 6 or
    // more, above the terrain's top of 1 + 2 = 3.
    const Vector3 origin(std::fmod(k * 7.3f, 40.0f) - 15, 6 + std::fmod(k, 5.0f),
                         std::fmod(k * 3.1f, 40.0f) - 5);
    // The y part stays between -0.2 and -1.2, so all rays go downwards, some of them at a flat
    // angle.
    const Vector3 dir(std::sin(k * 0.37f), -0.2f - std::fmod(k * 0.13f, 1.0f), std::cos(k * 0.61f));
    const Ray ray(origin, dir);
    float expected = 0;
    const bool want = BruteForce(*mesh, go->transform()->LocalToWorldMatrix(), ray, expected);
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(ray, &hit), want) << i;
    if (want) {
      ++hits;
      // The two searches compute the distance in different ways, so a small difference is allowed.
      EXPECT_NEAR(hit.distance, expected, 1e-3) << i;
    }
  }
  EXPECT_GT(hits, 50);  // the sample holds many hits, not only misses
}
