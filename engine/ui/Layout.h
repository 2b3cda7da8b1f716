#pragma once
// The pieces of the UI toolkit's auto layout that layout components share: the
// interfaces the layout pass calls (LayoutRebuilder.h), padding, child alignment and
// the tracker of driven rect-transform properties.
//
// A layout element reports sizes per axis (minimum, preferred, flexible; a negative
// value means "not set"); a layout controller places and sizes rectangles. The pass
// asks every element for its horizontal input (children before parents), lets every
// controller set horizontal layout (parents before children), then does the same
// for the vertical axis, so widths are known when heights are worked out.
// Main thread only.

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  // Among the elements of one object, those of the highest priority that set a value win.
  virtual int layoutPriority() const = 0;
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Controls its children's rectangles: a rectangle under one is laid out from its root.
class ILayoutGroup : public ILayoutController {};

// Controls its own rectangle; the pass runs it before the other controllers of its object.
class ILayoutSelfController : public ILayoutController {};

// A child that its parent's layout group leaves out.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

// Space kept free inside a rectangle, in whole units.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

// Records the rectangles a controller drives and which of their properties, so the
// rectangles can say what drives them; Clear gives back those that its driver still
// drives (a rectangle has one driver: the last to claim it). Holds weak handles.
class DrivenRectTransformTracker {
 public:
  DrivenRectTransformTracker() = default;
  // A copied component drives nothing until its own first layout pass.
  DrivenRectTransformTracker(const DrivenRectTransformTracker&) {}
  DrivenRectTransformTracker& operator=(const DrivenRectTransformTracker&) { return *this; }
  ~DrivenRectTransformTracker() { Clear(); }

  void Add(Object* driver, RectTransform* rect, DrivenTransformProperties props);
  void Clear();
  int count() const;

 private:
  std::vector<Ref<RectTransform>> rects_;
  Ref<Object> driver_;
};

}  // namespace Engine
