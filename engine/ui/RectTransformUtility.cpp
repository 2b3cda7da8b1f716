#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Geometry.h"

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
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace Engine
