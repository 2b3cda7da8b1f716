#include "engine/physics/PolygonCollider2D.h"

#include <cstddef>

#include "engine/core/ComponentFields.h"
#include "engine/core/Transform.h"

namespace Engine {

bool PolygonCollider2D::OverlapPoint(const glm::vec2& worldPoint) const {
  if (points.size() < 3) return false;
  const Vector3 local3 = transform()->InverseTransformPoint(Vector3(worldPoint.x, worldPoint.y, 0));
  const glm::vec2 p = glm::vec2(local3.x, local3.y) - offset;
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const glm::vec2& a = points[i];
    const glm::vec2& b = points[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

void PolygonCollider2D::RegisterComponentType() {
  ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D")
      .Field("points", &PolygonCollider2D::points)
      .Field("offset", &PolygonCollider2D::offset);
}

}  // namespace Engine
