/*
 * Checks a mesh's sub-mesh bookkeeping and copying, the closed-face rules of Bounds and the
 * rounding of 8-bit colours, with small data whose results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Color32.h"
#include "engine/render/Mesh.h"

namespace Engine {
namespace {

TEST(MeshTest, SubMeshesKeepTheirIndicesAndTopology) {
  auto mesh = Mesh::Create("Grid");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 2, 1}});
  mesh->SetTriangles({0, 2, 1, 1, 2, 3});
  // Sub-mesh 1 is skipped on purpose: setting index 2 raises the count to 3 and leaves 1 present
  // but empty.
  mesh->SetIndices({0, 1, 1, 3}, MeshTopology::Lines, 2);

  EXPECT_EQ(mesh->subMeshCount(), 3);
  EXPECT_EQ(mesh->triangles().size(), 6u);
  EXPECT_TRUE(mesh->GetIndices(1).empty());
  EXPECT_EQ(mesh->GetTopology(2), MeshTopology::Lines);
  // An index past the end or below zero gives an empty list and no failure.
  EXPECT_TRUE(mesh->GetIndices(7).empty());
  EXPECT_TRUE(mesh->GetIndices(-1).empty());

  mesh->RecalculateBounds();
  EXPECT_EQ(mesh->bounds().min(), glm::vec3(0, 0, 0));
  EXPECT_EQ(mesh->bounds().max(), glm::vec3(1, 2, 1));

  // The copy has its own id and its own data, so it still has four vertices after the source is
  // cleared.
  Mesh copy(*mesh);
  EXPECT_NE(copy.GetInstanceID(), mesh->GetInstanceID());
  EXPECT_EQ(copy.GetIndices(2).size(), 4u);

  mesh->Clear();
  EXPECT_EQ(mesh->vertexCount(), 0);
  EXPECT_EQ(mesh->subMeshCount(), 0);
  EXPECT_EQ(mesh->bounds(), Bounds());
  EXPECT_EQ(copy.vertexCount(), 4);
}

TEST(MeshTest, BoundsGrowAndTestOnClosedFaces) {
  // The arguments are centre and full size, so this box runs from -1 to 1 on each axis and (1, 1,
  // 1) is a corner that counts as inside.
  Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  b.Encapsulate(glm::vec3(3, 0, 0));
  EXPECT_EQ(b.max().x, 3.0f);
  EXPECT_EQ(b.min().x, -1.0f);
  // The boxes share only the face x = 3, and touching is enough to intersect.
  EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({3, 1, 1}, {4, 2, 2})));
  EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({3.5f, 0, 0}, {4, 1, 1})));
}

TEST(MeshTest, EightBitColoursRoundClampAndTravelWithTheMesh) {
  struct Case {
    Color in;
    Color32 out;
  };
  // Channels are clamped to 0..1, scaled by 255 and rounded to nearest: 0.5 gives 127.5 and so
  // 128, 0.498 gives 126.99 and so 127, and 0.999 gives 254.7 and so 255.
  const Case cases[] = {
      {{0.5f, 0.498f, 0.0f, 1.0f}, {128, 127, 0, 255}},
      {{-1.0f, 2.0f, 0.2f, 0.999f}, {0, 255, 51, 255}},
  };
  for (const Case& c : cases) EXPECT_EQ(Color32::FromColor(c.in), c.out);
  EXPECT_EQ(Color32(255, 0, 51, 0).ToColor(), Color(1.0f, 0.0f, 0.2f, 0.0f));

  auto mesh = Mesh::Create("Cells");
  mesh->SetColors32({{1, 2, 3, 4}, {5, 6, 7, 8}});
  const Mesh copy(*mesh);
  EXPECT_EQ(copy.colors32().size(), 2u);
  EXPECT_EQ(copy.colors32()[1], Color32(5, 6, 7, 8));
  mesh->Clear();
  EXPECT_TRUE(mesh->colors32().empty());
}

}  // namespace
}  // namespace Engine
