/*
 * Converts screen points by casting a ray onto a rectangle's plane, and measures the box around a
 * tree of rectangles. The point queries form a chain: the containment test uses the local point,
 * which uses the world point, which uses the ray. Their outputs are zeroed first, so a failed call
 * leaves a known value. A camera that is no longer alive is handled like a null one.
 */
#include "engine/ui/RectTransformUtility.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Geometry.h"
#include "engine/ui/Canvas.h"

namespace Engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, const Vector2& sp) {
  if (cam && cam->IsAlive()) return cam->ScreenPointToRay(Vector3(sp, 0.0f));
  return Ray(Vector3(sp, -100.0f), Vector3(0, 0, 1));
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
  if (cam && cam->IsAlive()) return Vector2(cam->WorldToScreenPoint(world));
  return Vector2(world);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& sp,
                                                              const Camera* cam, Vector3& world) {
  world = Vector3(0);
  if (!rect || !rect->IsAlive()) return false;
  const Ray ray = ScreenPointToRay(cam, sp);
  // The plane passes through the pivot, the origin of the rectangle's local space, and turns with
  // the object; its size plays no part. For an overlay and an unrotated rectangle at z = 0, screen
  // point (300, 200) is hit at distance 100, giving (300, 200, 0).
  const Plane plane(rect->Rotation() * Vector3(0, 0, -1), rect->Position());
  float enter = 0;
  if (!plane.Raycast(ray, enter)) return false;
  world = ray.GetPoint(enter);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& sp,
                                                              const Camera* cam, Vector2& local) {
  local = Vector2(0);
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, sp, cam, world)) return false;
  local = Vector2(rect->InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& sp,
                                                        const Camera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, local)) return false;
  const Rect r = rect->GetRect();
  // All four edges count as inside, so a point on the shared edge of two touching rectangles is in
  // both.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Camera* RectTransformUtility::EventCamera(const Canvas* canvas) {
  if (!canvas || !canvas->IsAlive()) return nullptr;
  switch (canvas->GetRenderMode()) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return canvas->WorldCamera();
    case RenderMode::WorldSpace:
      if (Camera* c = canvas->WorldCamera()) return c;
      return Camera::Main();
  }
  return nullptr;
}

Vector3 RectTransformUtility::WorldToViewportPoint(const Camera* cam, const Vector3& world) {
  if (cam && cam->IsAlive()) return cam->WorldToViewportPoint(world);
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // A screen dimension of zero gives 0 instead of a division by zero. On a screen 800 wide, x =
  // 200 becomes 0.25.
  return {w > 0 ? world.x / w : 0.0f, h > 0 ? world.y / h : 0.0f, world.z + 100.0f};
}

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform* root,
                                                                  const Transform* child) {
  if (!root || !child || !root->IsAlive() || !child->IsAlive()) return {};
  std::vector<const RectTransform*> rects;
  // An explicit stack replaces recursion. Plain transforms add no rectangle, but their children
  // are still visited.
  std::vector<const Transform*> open{child};
  while (!open.empty()) {
    const Transform* t = open.back();
    open.pop_back();
    if (auto* rt = dynamic_cast<const RectTransform*>(t)) rects.push_back(rt);
    for (const Transform* c : t->Children()) open.push_back(c);
  }
  if (rects.empty()) return {};
  const Matrix4x4 toRoot = root->WorldToLocalMatrix();
  // The box starts inside out, so the first corner sets both ends; the empty case has already
  // returned.
  Vector3 lo(1e30f), hi(-1e30f);
  for (const RectTransform* rt : rects) {
    for (const Vector3& corner : rt->GetWorldCorners()) {
      // Corners are boxed along the root's axes, so a rotated rectangle gets a larger box: a 100 ×
      // 100 square turned by 45 degrees measures about 141 across.
      const Vector3 p = Vector3(toRoot * Vector4(corner, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  return Bounds::FromMinMax(lo, hi);
}

}  // namespace Engine
