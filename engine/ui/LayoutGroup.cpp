/*
 * Gathers the children a layout group arranges, turns alignment and padding into offsets, and
 * writes child rectangles while recording what it drives. The horizontal input step rebuilds the
 * child list and releases earlier claims; the SetChildAlongAxis calls that follow claim the
 * rectangles again, one axis at a time. Totals stored through SetLayoutInputForAxis are what the
 * group reports to the layout above it. Changes to the group end in LayoutRebuilder, which queues
 * the pass.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

// --- DrivenRectTransformTracker (Layout.h) ---

void DrivenRectTransformTracker::Add(Object* driver, RectTransform* rect, DrivenTransformProperties props) {
  if (!rect || !rect->IsAlive()) return;
  driver_ = driver;
  // A new driver starts from an empty mask, so properties claimed by the former one do not linger.
  // The same driver adds to its mask instead: AnchoredPositionX from the horizontal step stays
  // when the vertical step adds AnchoredPositionY.
  if (rect->drivenBy_.Get() != driver) {
    rect->drivenBy_ = driver;
    rect->driven_ = DrivenTransformProperties::None;
  }
  rect->driven_ = rect->driven_ | props;
  for (const auto& r : rects_)
    if (r.Get() == rect) return;
  rects_.emplace_back(rect);
}

void DrivenRectTransformTracker::Clear() {
  for (const auto& r : rects_) {
    if (RectTransform* rt = r.Get(); rt && rt->drivenBy_.Get() == driver_.Get()) {
      rt->drivenBy_ = nullptr;
      rt->driven_ = DrivenTransformProperties::None;
    }
  }
  rects_.clear();
}

int DrivenRectTransformTracker::count() const {
  int n = 0;
  for (const auto& r : rects_) n += r ? 1 : 0;
  return n;
}

// --- LayoutGroup ---

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  RectTransform* rt = rectTransform();
  if (!rt) return;
  for (Transform* t : rt->Children()) {
    auto* child = dynamic_cast<RectTransform*>(t);
    if (!child || !child->gameObject()->ActiveInHierarchy()) continue;
    bool ignored = false;
    for (ILayoutIgnorer* ig : child->gameObject()->GetComponents<ILayoutIgnorer>()) {
      auto* b = dynamic_cast<Component*>(ig);
      // One enabled ignorer that says yes is enough; a disabled one has no vote.
      if (b && b->IsActiveAndEnabled() && ig->ignoreLayout()) {
        ignored = true;
        break;
      }
    }
    if (!ignored) rectChildren_.push_back(child);
  }
  // Released here so that a child which left the list does not stay marked as driven; those still
  // placed are claimed again during the layout steps.
  tracker_.Clear();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMinSize_[axis] = totalMin;
  totalPreferredSize_[axis] = totalPreferred;
  totalFlexibleSize_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  // Relies on the anchors being numbered row by row, three to a row. Value 5 gives column 2 and
  // row 1, hence 1.0 horizontally and 0.5 vertically.
  const int a = static_cast<int>(childAlignment_);
  const int column = a % 3, row = a / 3;
  return static_cast<float>(axis == 0 ? column : row) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding +
                         static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const RectTransform* rt = rectTransform();
  const float available = rt ? rt->GetRect().size()[axis] : 0.0f;
  // With 100 available, padding of 10 on both sides and centred content of 60, the surplus is 20
  // and the block starts at 10 + 10 = 20. Content of 100 makes the surplus -20 and the start 0, so
  // the overflow is shared between both ends.
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

namespace {

DrivenTransformProperties PositionOn(int axis) {
  return axis == 0 ? DrivenTransformProperties::AnchoredPositionX
                   : DrivenTransformProperties::AnchoredPositionY;
}

// Layout space runs downward from the top-left corner; the anchored position of a
// child anchored there runs upward from its pivot.
void MoveAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor) {
  rect->SetAnchorMin(Vector2(0, 1));
  rect->SetAnchorMax(Vector2(0, 1));
  Vector2 p = rect->AnchoredPosition();
  const float size = rect->SizeDelta()[axis];
  const float pivot = rect->Pivot()[axis];
  // For pos 10, size 40, pivot 0.5 and scale 1 the result is 30 on x and -30 on y. The vertical
  // case uses 1 - pivot because the pivot is measured from the bottom edge while pos is measured
  // from the top.
  p[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
  rect->SetAnchoredPosition(p);
}

}  // namespace

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor) {
  if (!rect || !rect->IsAlive()) return;
  tracker_.Add(this, rect, DrivenTransformProperties::Anchors | PositionOn(axis));
  MoveAlongAxis(rect, axis, pos, scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
  if (!rect || !rect->IsAlive()) return;
  tracker_.Add(
      this, rect,
      DrivenTransformProperties::Anchors | PositionOn(axis) |
          (axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY));
  // The anchors are joined before the size is written, because MoveAlongAxis then reads the size
  // delta as the child's full size.
  rect->SetAnchorMin(Vector2(0, 1));
  rect->SetAnchorMax(Vector2(0, 1));
  Vector2 sd = rect->SizeDelta();
  sd[axis] = size;
  rect->SetSizeDelta(sd);
  MoveAlongAxis(rect, axis, pos, scaleFactor);
}

void LayoutGroup::SetDirty() {
  if (!IsActive()) return;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

bool LayoutGroup::isRootLayoutGroup() const {
  const RectTransform* rt = rectTransform();
  const Transform* parent = rt ? rt->Parent() : nullptr;
  if (!parent) return true;
  for (ILayoutGroup* g : parent->gameObject()->GetComponents<ILayoutGroup>())
    if (auto* b = dynamic_cast<Component*>(g); b && b->IsActiveAndEnabled()) return false;
  return true;
}

void LayoutGroup::OnEnable() { SetDirty(); }

// Calls the rebuilder directly, since SetDirty returns early once the group is no longer active.
void LayoutGroup::OnDisable() {
  tracker_.Clear();
  // The group no longer places its children, but whatever lays out its own
  // rectangle must see its sizes go.
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// A group under another enabled group gets its size from that layout, so only a root group reacts
// to a resize.
void LayoutGroup::OnRectTransformDimensionsChange() {
  if (isRootLayoutGroup()) SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged() { SetDirty(); }

}  // namespace Engine
