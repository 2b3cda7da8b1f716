#pragma once
// Canvases: the roots of drawn UI. A canvas with no enabled canvas above it is a root
// canvas and lays out its own rect transform from its render mode:
//   - screen-space overlay: the screen, one unit per pixel at z = 0;
//   - screen-space camera: the camera's view at planeDistance in front of it (an
//     overlay when it has no camera);
//   - world space: wherever its transform puts it.
// Nested canvases draw with their root, in hierarchy order, unless they override
// sorting; then their sorting order alone places them.
//
// Whatever changes what a component sees of the canvases above it (a canvas enabled,
// disabled, destroyed or switching override sorting) reaches the components of the
// canvas's object and every object below it as OnCanvasHierarchyChanged.
// Main thread only.

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  // What runs before the canvases are brought up to date for rendering.
  using PreRenderHook = Delegate<"Engine.Canvas.PreRenderHook", void()>;

  // Called once a frame at the start of the canvas update (CanvasUpdate.h), before its
  // layout pass and graphic rebuilds, so what it changes is drawn this frame. Empty: none.
  static inline PreRenderHook willRenderCanvases;

  Canvas() = default;
  Canvas(const Canvas& other);

  // A nested canvas reports its root's mode and camera, as the engine does.
  RenderMode GetRenderMode() const;
  void SetRenderMode(RenderMode m);
  Camera* WorldCamera() const;
  void SetWorldCamera(Camera* cam);
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d);
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float s);
  // Whether graphics snap their geometry to whole screen pixels.
  bool PixelPerfect() const { return pixelPerfect_; }
  void SetPixelPerfect(bool p) { pixelPerfect_ = p; }

  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool o);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  int SortingLayerID() const { return sortingLayerID_; }
  void SetSortingLayerID(int id) { sortingLayerID_ = id; }

  // No enabled canvas on an active object above this one.
  bool IsRootCanvas() const;
  // The top of the chain of enabled canvases this one belongs to (itself for a root).
  Canvas* RootCanvas() const;

  // The nearest canvas on `from`'s object or above it, enabled or not; null for none.
  static Canvas* FindInParents(const Transform* from);
  // The same, starting at `from`'s parent (a canvas on `from` itself does not count).
  static Canvas* FindAbove(const Transform* from);

  // Lays out every root canvas again (after the screen or a camera changed).
  static void ForceUpdateCanvases();
  // Root canvases only: fits the rect transform to the render mode.
  void UpdateRootLayout();

  // Registers the UI toolkit's component types (rect transform, canvas, canvas group)
  // by name, with their settings as template fields.
  static void RegisterComponentTypes();

  // Calls OnCanvasHierarchyChanged on every live component at and below `root`.
  static void NotifyHierarchyChanged(Transform* root);

  void OnEnable() override;
  void OnDisable() override;
  // Top-level canvases in screen space follow the screen and their camera every frame.
  void LateUpdate() override;
  void OnTransformParentChanged() override;
  void RemapReferences(const RefRemap& map) override { worldCamera_ = map.Remap(worldCamera_); }

 private:
  // Settings, as templates set them.
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  float planeDistance_ = 100.0f;
  float scaleFactor_ = 1.0f;
  bool pixelPerfect_ = false;
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
  int sortingLayerID_ = 0;
  Ref<Camera> worldCamera_;
};

}  // namespace Engine
