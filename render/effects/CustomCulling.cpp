/*
 * Extracts a camera's frustum planes, drives the culling manager with them, and tests spheres
 * against spheres and boxes. CullingCamera refills its own plane array before each cull and has
 * the manager undo the hiding after the render.
 */
#include "render/effects/CustomCulling.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "render/effects/CullingManager.h"

namespace Velmora {

GeometryUtilityHelper::InPlaceExtraction& GeometryUtilityHelper::InPlace() {
  // Returned by reference, so assigning to the result changes the routine for every later
  // extraction.
  static InPlaceExtraction routine = &Engine::GeometryUtility::CalculateFrustumPlanesInPlace;
  return routine;
}

void GeometryUtilityHelper::ExtractPlanes(Planes& planes, const Engine::Camera& camera) {
  // The right-hand matrix applies first: world to camera, then projection.
  ExtractPlanes(planes, camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
}

void GeometryUtilityHelper::ExtractPlanes(Planes& planes, const glm::mat4& worldToProjection) {
  if (InPlaceExtraction routine = InPlace()) {
    routine(planes.data(), worldToProjection);
    return;
  }
  const std::vector<Engine::Plane> fresh = Engine::GeometryUtility::CalculateFrustumPlanes(worldToProjection);
  // The smaller size bounds the copy; with fewer than six planes returned, the remaining slots
  // keep their earlier contents.
  std::copy_n(fresh.begin(), std::min<size_t>(fresh.size(), planes.size()), planes.begin());
}

bool SphereBounds::Intersects(const SphereBounds& other) const {
  const glm::vec3 d = Center - other.Center;
  const float reach = Radius + other.Radius;
  // Squared lengths avoid a square root, and touching counts as meeting: centres 5 apart with
  // radii 2 and 3 give 25 <= 25.
  return glm::dot(d, d) <= reach * reach;
}

bool SphereBounds::Intersects(const Engine::Bounds& box) const {
  if (box.Contains(Center)) return true;
  const glm::vec3 mn = box.min(), mx = box.max();
  // Sums the squared distance from the centre to the box, axis by axis; an axis within the box's
  // range adds nothing. For a box from 0 to 2 on each axis and a centre at (3, 3, 1) the sum is 2,
  // so radius 1.5 meets it (2.25) and radius 1 does not.
  float sum = 0;
  for (int i = 0; i < 3; ++i) {
    if (Center[i] < mn[i])
      sum += (Center[i] - mn[i]) * (Center[i] - mn[i]);
    else if (Center[i] > mx[i])
      sum += (Center[i] - mx[i]) * (Center[i] - mx[i]);
  }
  return sum <= Radius * Radius;
}

}  // namespace Velmora

namespace Duskmere {

void CullingCamera::OnPreCull() {
  Engine::Camera* cam = camera_.Get();
  if (!cam) return;
  Velmora::GeometryUtilityHelper::ExtractPlanes(planes_, *cam);
  Velmora::CullingManager::Instance().CullingRenderers(planes_.data());
}

// The manager's culled list is shared by all culling cameras, so one camera's render has to end
// here before another's cull begins. If OnPreCull found no camera and hid nothing, the list is
// empty and this does nothing.
void CullingCamera::OnPostRender() { Velmora::CullingManager::Instance().RestoreRenderers(); }

}  // namespace Duskmere
