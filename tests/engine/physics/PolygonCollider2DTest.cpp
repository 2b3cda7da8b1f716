// Point queries against a 2D polygon outline, through the object's transform.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace Engine;

TEST(PolygonCollider2DTest, PointsInsideTheMovedTriangleOverlap) {
  World::Reset();
  GameObject* go = GameObject::Create("Poly");
  auto* poly = go->AddComponent<PolygonCollider2D>();
  EXPECT_FALSE(poly->OverlapPoint({0, 0}));  // no outline yet
  poly->points = {{0, 0}, {10, 0}, {0, 10}};
  poly->offset = {1, 0};
  go->transform()->SetPosition({100, 0, 0});
  struct Case {
    glm::vec2 p;
    bool inside;
  };
  // Undoing the position and the offset takes 101 from x. So 103 becomes 2 and lies inside, 100.5
  // becomes -0.5, and (8, 9) is past the slanted side, where x + y = 10. The point (3, 3) would be
  // inside without the object's position.
  const Case cases[] = {{{103, 3}, true}, {{100.5f, 3}, false}, {{109, 9}, false}, {{3, 3}, false}};
  for (const Case& c : cases) EXPECT_EQ(poly->OverlapPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}
