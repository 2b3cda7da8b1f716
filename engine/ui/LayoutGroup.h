#pragma once
// Base of the layout groups: components that place and size the children of their
// rectangle. Positions are in layout space: origin at the top-left corner of the
// group's rectangle, x to the right, y downward; axis 0 is horizontal, axis 1
// vertical. Children are anchored at the top-left corner when placed.
//
// The horizontal input step gathers the children that take part (active, not
// ignoring layout) and forgets what the group drove before; kinds override it and
// call this base first. A change of padding, alignment, children or of the group's
// own size (when nothing above lays it out) marks the layout dirty, and the layout
// pass (LayoutRebuilder.h) runs in the next canvas update. Main thread only.

#include <type_traits>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  const RectOffset& padding() const { return padding_; }
  // Marks the layout dirty when the value differs.
  void SetPadding(const RectOffset& p) { SetProperty(padding_, p); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { SetProperty(childAlignment_, a); }

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return GetTotalMinSize(0); }
  float preferredWidth() const override { return GetTotalPreferredSize(0); }
  float flexibleWidth() const override { return GetTotalFlexibleSize(0); }
  float minHeight() const override { return GetTotalMinSize(1); }
  float preferredHeight() const override { return GetTotalPreferredSize(1); }
  float flexibleHeight() const override { return GetTotalFlexibleSize(1); }
  int layoutPriority() const override { return 0; }

  // The children the last horizontal input step gathered, in sibling order; valid
  // for the pass that gathered them.
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  float GetTotalMinSize(int axis) const { return totalMinSize_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferredSize_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexibleSize_[axis]; }

  // The alignment as a fraction on an axis: 0 at the left or top, 0.5 centred, 1 at
  // the right or bottom.
  float GetAlignmentOnAxis(int axis) const;
  // Where a block `requiredSpaceWithoutPadding` long starts on `axis`: the padding at
  // the start plus the alignment's share of the space left over.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;

  // Anchors the child at the top-left corner and moves its edge to `pos` on `axis`
  // (its size on that axis is kept, or set to `size`); the moved properties are
  // recorded as driven by this group. A null child is skipped.
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor = 1.0f);
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor);
  void SetChildAlongAxisWithSize(RectTransform* rect, int axis, float pos, float size) {
    SetChildAlongAxis(rect, axis, pos, size, 1.0f);
  }

  // Queues the layout pass for this group's rectangle (nothing while inactive).
  void SetDirty();
  // Whether no layout group on the parent lays this group's rectangle out.
  bool isRootLayoutGroup() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformChildrenChanged() override;

  // Adds the base's settings to a kind's template registration (the registering
  // .cpp includes engine/ui/LayoutFields.h).
  template <class Builder>
  static Builder& BaseFields(Builder& b) {
    return b.Field("padding", &LayoutGroup::padding_).Field("childAlignment", &LayoutGroup::childAlignment_);
  }

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other)
      : UIBehaviour(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

  // Stores `value` and marks the layout dirty when it differs.
  template <class T>
  void SetProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  DrivenRectTransformTracker tracker_;

 private:
  std::vector<RectTransform*> rectChildren_;
  Vector2 totalMinSize_{0.0f};
  Vector2 totalPreferredSize_{0.0f};
  Vector2 totalFlexibleSize_{0.0f};
};

}  // namespace Engine
