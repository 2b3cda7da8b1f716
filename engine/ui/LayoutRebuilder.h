#pragma once
// The layout pass. Marking a rectangle for rebuild queues its layout root: the
// topmost rectangle above it, through an unbroken chain of parents that carry an
// enabled layout group (the rectangle itself when its parent has none; nothing is
// queued when that root controls no layout at all). The canvas update runs the
// queued roots first thing in its phase, outer roots before inner ones, each once:
//   horizontal input (children first), horizontal layout (parents first, a
//   rectangle's self controllers before its other controllers), then the same for
//   the vertical axis.
// Marks made while the pass runs are dropped: what the pass itself changes is
// already being laid out, and a controller that resizes its own rectangle would
// otherwise queue itself forever. Main thread only.

#include "engine/ui/Layout.h"

namespace Engine {

class LayoutRebuilder {
 public:
  static void MarkLayoutForRebuild(RectTransform* rect);
  // Lays out the tree under `layoutRoot` now, whether or not it is queued.
  static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
  // Runs the queued roots (the canvas update calls this).
  static void RunPending();
  static bool IsPerformingLayout();
  static int pendingCount();
};

// Reads the layout sizes of a rectangle from the layout elements on its object.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  // Never below the minimum.
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
};

}  // namespace Engine
