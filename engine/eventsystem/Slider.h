#pragma once
// A slider: a value between a minimum and a maximum (whole numbers only, when asked),
// shown by a fill rectangle that grows from the start edge and a handle at the value's
// place, both along the slider's direction. Dragging or pressing inside the slider's
// handle area (the handle's parent, else the fill's parent, else the slider's own
// rectangle) moves the value to the pointer. Every change of the value raises
// onValueChanged with the new value; SetValueWithoutNotify changes it silently.
// Main thread only.

#include "engine/core/Action.h"
#include "engine/eventsystem/Selectable.h"

namespace Engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Slider() = default;
  Slider(const Slider& other);

  float MinValue() const { return minValue_; }
  void SetMinValue(float v);
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool w);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction d);

  float Value() const;
  // Clamped to the range (and rounded for whole numbers); reports a change.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // 0 at the minimum, 1 at the maximum; 0 for an empty range.
  float NormalizedValue() const;
  void SetNormalizedValue(float v);

  RectTransform* FillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* r);

  Action<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnEnable() override;
  void RemapReferences(const RefRemap& map) override {
    Selectable::RemapReferences(map);
    fillRect_ = map.Remap(fillRect_);
    handleRect_ = map.Remap(handleRect_);
  }

 private:
  friend void RegisterEventSystemComponentTypes();  // registers the content fields
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  // Puts the fill's and the handle's anchors at the value.
  void UpdateVisuals();
  // Moves the value to the pointer inside the handle area.
  void UpdateDrag(const PointerEventData& e);
  int AxisIndex() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
  }
  bool ReverseValue() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  }

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace Engine
