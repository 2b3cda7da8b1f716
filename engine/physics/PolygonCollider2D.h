#pragma once
// A 2D polygon collider: a closed outline of points in the object's local x-y plane,
// shifted by an offset. The stand-in only answers point queries (what UI hit areas
// need): a world point is taken into local space and tested against the outline by the
// even-odd rule. Main thread only.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

class PolygonCollider2D : public Component {
 public:
  PolygonCollider2D() = default;
  PolygonCollider2D(const PolygonCollider2D& other)
      : Component(other), points(other.points), offset(other.offset) {}

  // Whether the world point lies inside the outline (false with fewer than 3 points).
  bool OverlapPoint(const glm::vec2& worldPoint) const;

  // Registers "PolygonCollider2D" with its template fields.
  static void RegisterComponentType();

  std::vector<glm::vec2> points;
  glm::vec2 offset{0, 0};
};

}  // namespace Engine
