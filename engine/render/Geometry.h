#pragma once
// Small geometry values shared by the camera and the UI: rectangles and planes.

#include <array>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Engine {

// A rectangle by its lower-left corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vector2& p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// A plane by its unit normal and its signed distance from the origin:
// dot(normal, p) + distance = 0 for every point p on it.
struct Plane {
  Vector3 normal{0, 0, 1};
  float distance = 0;
  Plane() = default;
  Plane(const Vector3& inNormal, const Vector3& inPoint);
  float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
  // The distance along the ray to the plane. False when the ray runs parallel to the
  // plane or the plane lies behind its origin (`enter` is then 0 or negative).
  bool Raycast(const Ray& ray, float& enter) const;
};

struct Bounds;

// Frustum planes of a world-to-projection matrix, in the engine's order: left, right,
// bottom, top, near, far; each normal points into the frustum.
class GeometryUtility {
 public:
  // The engine's public routine: a new array each call.
  static std::vector<Plane> CalculateFrustumPlanes(const glm::mat4& worldToProjection);
  // The engine's internal in-place form: writes the six planes into `planes`.
  static void CalculateFrustumPlanesInPlace(Plane* planes, const glm::mat4& worldToProjection);
  // True when the box is inside or crosses every plane's inner side.
  static bool TestPlanesAABB(const Plane* planes, int count, const Bounds& box);
  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& box) {
    return TestPlanesAABB(planes.data(), 6, box);
  }
};

}  // namespace Engine
