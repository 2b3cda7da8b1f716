// The drop shadow: a tinted, moved copy of the graphic's triangles drawn before them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {
namespace {

TEST(ShadowTest, CopiesTheTrianglesBehindTheGraphicInTheEffectColour) {
  World::Reset();
  GameObject* go = GameObject::CreateWithTransform<RectTransform>("Shadowed");
  auto* shadow = go->AddComponent<Shadow>();
  shadow->SetEffectColor(Color(0, 0, 1, 0.5f));
  shadow->SetEffectDistance({3, -2});
  struct Case {
    bool useGraphicAlpha;
    float alpha;  // of the copies, over vertices of alpha 0.5
  };
  // With the graphic's alpha the effect's 0.5 is multiplied by the vertex's 0.5, giving 0.25;
  // without it the copy takes 0.5 from the effect colour alone.
  for (const Case& c : {Case{true, 0.25f}, Case{false, 0.5f}}) {
    shadow->SetUseGraphicAlpha(c.useGraphicAlpha);
    // A fresh mesh per case, so the first case's copies are not shadowed again.
    VertexHelper vh;
    vh.AddQuad({0, 0}, {10, 10}, {0, 0}, {1, 1}, Color(1, 1, 1, 0.5f));
    std::vector<UIVertex> before;
    vh.GetUIVertexStream(before);
    shadow->ModifyMesh(vh);
    // The quad's 4 vertices become a stream of 6, two triangles with nothing shared; the copies
    // double that to 12, and come first so that the graphic is drawn over them.
    ASSERT_EQ(vh.currentVertCount(), 12);
    ASSERT_EQ(vh.triangleCount(), 4);
    for (int i = 0; i < 6; ++i) {
      const UIVertex& copy = vh.Vertex(i);
      const UIVertex& own = vh.Vertex(i + 6);
      EXPECT_EQ(copy.position, before[static_cast<size_t>(i)].position + glm::vec3(3, -2, 0)) << i;
      EXPECT_EQ(copy.color, Color(0, 0, 1, c.alpha)) << i;
      EXPECT_EQ(own.position, before[static_cast<size_t>(i)].position) << i;
      EXPECT_EQ(own.color, before[static_cast<size_t>(i)].color) << i;
    }
  }

  // Switched off, it leaves the mesh alone.
  shadow->SetEnabled(false);
  VertexHelper vh;
  vh.AddQuad({0, 0}, {10, 10}, {0, 0}, {1, 1}, Color::White());
  shadow->ModifyMesh(vh);
  // Still 4: an inactive shadow does not even unroll the quad into triangles.
  EXPECT_EQ(vh.currentVertCount(), 4);
  World::Reset();
}

}  // namespace
}  // namespace Engine
