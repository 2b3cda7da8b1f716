#pragma once
// Rectangular 2D masks. A mask clips the clippables registered with it (maskable
// graphics, and the game's clippable renderers) to its rectangle, intersected with the
// rectangles of the active masks above it. Each clippable finds its mask with
// FindFor: the nearest active mask at or above its object, not looking past a canvas
// that overrides sorting. The canvas update computes the clip rectangle each frame
// and hands it, in the root canvas's local space, to every clippable (SetClipRect,
// then Cull). Switching a mask on or off, or moving it, makes the clippables below it
// look for their mask again. Clippables are weak handles. Main thread only.

#include <vector>

#include "engine/render/Geometry.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIHooks.h"

namespace Engine {

class RectMask2D : public UIBehaviour {
 public:
  // The keyword with which the toolkit's UI shaders switch rectangle clipping on
  // (they clip to the vector "_ClipRect").
  static constexpr const char* kClipRectKeyword = "UI_CLIP_RECT";

  RectMask2D() = default;
  RectMask2D(const RectMask2D& other) : UIBehaviour(other) {}

  // The clippable must be a component.
  void AddClippable(IClippable* c);
  void RemoveClippable(IClippable* c);
  int clippableCount() const;

  // The clip rectangle of the last computation, and whether it was valid (non-empty).
  const Rect& clipRect() const { return clipRect_; }
  bool validRect() const { return validRect_; }
  // Computes the rectangle and hands it to every clippable.
  void PerformClipping();
  // Its rectangle in the root canvas's space intersected with the masks above it.
  Rect CanvasRect(bool& valid) const;

  static RectMask2D* FindFor(IClippable* c);
  // Tells every clippable at and below `root` to find its mask again.
  static void NotifyStateChanged(Transform* root);

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;
  void OnCanvasHierarchyChanged() override;

  static void RegisterComponentType();

 private:
  std::vector<Ref<Component>> clippables_;
  Rect clipRect_;
  bool validRect_ = false;
};

}  // namespace Engine
