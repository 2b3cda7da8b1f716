#include "engine/render/Geometry.h"

#include "engine/render/Mesh.h"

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

void GeometryUtility::CalculateFrustumPlanesInPlace(Plane* planes, const glm::mat4& m) {
  // Rows of the matrix (glm stores columns).
  auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) {
    const glm::vec3 n(raw[i]);
    const float len = glm::length(n);
    const float inv = len > 1e-12f ? 1.0f / len : 0.0f;
    planes[i].normal = n * inv;
    planes[i].distance = raw[i].w * inv;
  }
}

std::vector<Plane> GeometryUtility::CalculateFrustumPlanes(const glm::mat4& m) {
  std::vector<Plane> planes(6);
  CalculateFrustumPlanesInPlace(planes.data(), m);
  return planes;
}

bool GeometryUtility::TestPlanesAABB(const Plane* planes, int count, const Bounds& box) {
  for (int i = 0; i < count; ++i) {
    const Plane& p = planes[i];
    // The box corner furthest along the normal: outside only when even it is behind.
    const float reach = std::abs(p.normal.x) * box.extents.x + std::abs(p.normal.y) * box.extents.y +
                        std::abs(p.normal.z) * box.extents.z;
    if (glm::dot(p.normal, box.center) + p.distance + reach < 0) return false;
  }
  return true;
}

}  // namespace Engine
