/*
 * Keeps one number inside a range and mirrors it into the anchors of two optional rectangles.
 * Pointer events become a fraction of the drag area, the fraction becomes a value, and Set clamps
 * and stores it, updates the anchors and then notifies. Changes of range, rounding or direction
 * update the anchors themselves, since they can move the picture while the number stays the same.
 */
#include "engine/eventsystem/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransformUtility.h"

namespace Engine {

// The listeners of onValueChanged are not taken over. The two rectangle references are, and they
// keep naming the source's rectangles until RemapReferences replaces them.
Slider::Slider(const Slider& other)
    : Selectable(other),
      minValue_(other.minValue_),
      maxValue_(other.maxValue_),
      wholeNumbers_(other.wholeNumbers_),
      value_(other.value_),
      direction_(other.direction_),
      fillRect_(other.fillRect_),
      handleRect_(other.handleRect_) {}

void Slider::SetMinValue(float v) {
  if (minValue_ == v) return;
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (maxValue_ == v) return;
  maxValue_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, yet its place has moved: 5 in 0..10 sits at 0.5,
  // in 0..20 at 0.25.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool w) {
  if (wholeNumbers_ == w) return;
  wholeNumbers_ = w;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  if (direction_ == d) return;
  direction_ = d;
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // The bounds may be given in reverse, while std::clamp needs the lower one first.
  float out = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) out = std::round(out);
  return out;
}

float Slider::Value() const { return wholeNumbers_ ? std::round(value_) : value_; }

float Slider::NormalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  return std::clamp((Value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue_ + (maxValue_ - minValue_) * v); }

void Slider::Set(float v, bool notify) {
  const float next = ClampValue(v);
  if (value_ == next) return;
  value_ = next;
  UpdateVisuals();
  // Comes last, so a listener already sees the new value and anchors.
  if (notify) onValueChanged(next);
}

void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings a stored value back into the range without telling the listeners.
  Set(value_, false);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = AxisIndex();
  const float n = NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 lo = fill->AnchorMin();
    Vector2 hi = fill->AnchorMax();
    if (ReverseValue()) {
      // At n = 0.25 the fill spans 0.75 to 1; the other axis keeps its anchors.
      lo[axis] = 1 - n;
      hi[axis] = 1;
    } else {
      lo[axis] = 0;
      hi[axis] = n;
    }
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 lo = handle->AnchorMin();
    Vector2 hi = handle->AnchorMax();
    lo[axis] = hi[axis] = ReverseValue() ? 1 - n : n;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect_.Get()) area = dynamic_cast<RectTransform*>(h->Parent());
  if (!area)
    if (RectTransform* f = fillRect_.Get()) area = dynamic_cast<RectTransform*>(f->Parent());
  if (!area) area = rectTransform();
  if (!area) return;
  const int axis = AxisIndex();
  const Rect r = area->GetRect();
  const float extent = axis == 0 ? r.width : r.height;
  if (extent <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(),
                                                                local))
    return;
  const float start = axis == 0 ? r.x : r.y;
  // With start -100 and extent 200, a local 50 gives 0.75, or 0.25 after the flip below.
  const float t = std::clamp((local[axis] - start) / extent, 0.0f, 1.0f);
  SetNormalizedValue(ReverseValue() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
  Selectable::OnPointerDown(e);
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
  UpdateDrag(e);
}

}  // namespace Engine
