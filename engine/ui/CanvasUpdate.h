#pragma once
// The canvas update: the frame phase (World's step 7) in which the UI toolkit, after
// calling Canvas::willRenderCanvases,
//   0. runs the layout pass for every rectangle marked for it (LayoutRebuilder.h);
//   1. lets every active rectangular mask compute its clip rectangle and hand it to
//      its clippables (RectMask2D.h);
//   2. rebuilds every queued graphic (Graphic.h) that is active and has a canvas;
//      a graphic that is not stays dirty and queues again when it is enabled or moved;
//   3. numbers the canvas renderers of each root canvas in drawing order: depth-first
//      in the hierarchy, a nested canvas that overrides sorting placed by its sorting
//      order (the root's own order for the rest).
// The render pass then asks it for the draws of each camera's canvases and of the
// overlay canvases (Graphics::RenderLog). The phase and the draw source are installed
// when the toolkit is first used (the first graphic, mask or layout mark); World::Reset empties the
// queues. It is defined with the graphics it drives (Graphic.cpp). Main thread only.

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Geometry.h"

namespace Engine {

class Canvas;
class CanvasRenderer;
class Graphic;
class RectMask2D;
class RectTransform;

class CanvasUpdate {
 public:
  static void RegisterGraphicForRebuild(Graphic* g);
  static void RegisterClipper(RectMask2D* mask);
  static void UnregisterClipper(RectMask2D* mask);
  // Runs the phase now (World::Step does it each frame).
  static void Run();
  // Installs the phase and the draw source (idempotent; the first canvas or graphic does it).
  static void Install();
  // The canvas renderers of a root canvas in drawing order, as the last phase found them.
  static std::vector<CanvasRenderer*> DrawOrder(const Canvas* root);
  // A rect transform's rectangle in the local space of `root`'s transform.
  static Rect RectInCanvas(const RectTransform* rt, const Canvas* root);
};

}  // namespace Engine
