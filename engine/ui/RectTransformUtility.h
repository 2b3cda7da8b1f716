#pragma once
// Conversions between screen points and the planes of rect transforms. A null camera
// means a screen-space overlay: screen pixels are world units, and the ray of a
// screen point starts 100 units in front of the screen and runs along +Z.
// The "ForCanvas" forms pick the camera from the canvas's render mode (EventCamera).
// Main thread only.

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Canvas;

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

  // The camera through which a canvas is seen: none for an overlay (or a
  // screen-space-camera canvas without a camera), the canvas's camera otherwise, and
  // for a world-space canvas without one the main camera.
  static Camera* EventCamera(const Canvas* canvas);
  // Viewport coordinates (0 to 1 across the screen) and depth in front of the eye:
  // through the camera, or for none the overlay's screen (depth from the overlay
  // eye 100 units in front of the screen). A point behind the eye has depth <= 0.
  static Vector3 WorldToViewportPoint(const Camera* cam, const Vector3& world);
  static Vector3 WorldToViewportPointForCanvas(const Canvas* canvas, const Vector3& world) {
    return WorldToViewportPoint(EventCamera(canvas), world);
  }
  static Vector2 WorldToScreenPointForCanvas(const Canvas* canvas, const Vector3& world) {
    return WorldToScreenPoint(EventCamera(canvas), world);
  }
  static bool ScreenPointToWorldPointForCanvas(const RectTransform* rect, const Vector2& screenPoint,
                                               const Canvas* canvas, Vector3& world) {
    return ScreenPointToWorldPointInRectangle(rect, screenPoint, EventCamera(canvas), world);
  }
  static bool ScreenPointToLocalPointForCanvas(const RectTransform* rect, const Vector2& screenPoint,
                                               const Canvas* canvas, Vector2& local) {
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, EventCamera(canvas), local);
  }

  // The box of the rectangles of `child` and every rect transform below it, active or
  // not, in the local space of `root`; a zero box when there is none.
  static Bounds CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child);
  static Bounds CalculateRelativeRectTransformBounds(const Transform* trans) {
    return CalculateRelativeRectTransformBounds(trans, trans);
  }
};

}  // namespace Engine
