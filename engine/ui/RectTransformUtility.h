#pragma once
// Conversions between screen points and the planes of rect transforms. A null camera
// means a screen-space overlay: screen pixels are world units, and the ray of a
// screen point starts 100 units in front of the screen and runs along +Z.
// Main thread only.

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class RectTransformUtility {
 public:
  static Ray ScreenPointToRay(const Camera* cam, const Vector2& screenPoint);
  static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& world);
  // Where the screen point's ray meets the plane of `rect`; false (and `world` zero)
  // when it runs parallel to the plane or the plane is behind it.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                 const Camera* cam, Vector3& world);
  // The same point in the local space of `rect` (x and y).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                 const Camera* cam, Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                           const Camera* cam);
};

}  // namespace Engine
