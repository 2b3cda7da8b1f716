#include "engine/render/Geometry.h"

namespace Engine {

Plane::Plane(const Vector3& inNormal, const Vector3& inPoint) {
  const float len = glm::length(inNormal);
  normal = len > 1e-12f ? inNormal / len : Vector3(0, 0, 1);
  distance = -glm::dot(normal, inPoint);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float denom = glm::dot(ray.direction, normal);
  const float num = -glm::dot(ray.origin, normal) - distance;
  if (std::abs(denom) < 1e-6f) {
    enter = 0;
    return false;
  }
  enter = num / denom;
  return enter > 0;
}

}  // namespace Engine
