#pragma once
// The scroll view: moves a content rectangle inside a view rectangle by pointer drags
// and scroll-wheel events. The view is the viewport when one is set, else the scroll
// view's own rectangle. Positions are the content's anchored position; the normalised
// position runs from 0 (content's left or bottom edge at the view's) to 1 (its right
// or top edge at the view's) over the hidden part of the content.
//
// After a release the content glides on with the drag's speed (inertia) and comes back
// inside the view (Elastic: smoothly; Clamped: at once). onValueChanged reports the
// normalised position after all updates of each frame in which the content, its size
// or the view changed. The drag and scroll handlers do nothing while the scroll view is
// disabled or its object inactive, also when an event reaches them directly (a nested
// scroll view forwards its drags).
// Main thread only.

#include "engine/core/Action.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvents.h"

namespace Engine {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* c);
  RectTransform* Viewport() const { return viewport_.Get(); }
  void SetViewport(RectTransform* v);
  // The viewport, or the scroll view's own rectangle without one.
  RectTransform* ViewRect() const;

  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool h) { horizontal_ = h; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType m) { movementType_ = m; }
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float e) { elasticity_ = e; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool i) { inertia_ = i; }
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float d) { decelerationRate_ = d; }
  float ScrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }
  const Vector2& Velocity() const { return velocity_; }
  void SetVelocity(const Vector2& v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2(0); }
  bool IsDragging() const { return dragging_; }

  Vector2 NormalizedPosition() const {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
  }
  void SetNormalizedPosition(const Vector2& p);
  float HorizontalNormalizedPosition() const { return NormalizedOn(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(v, 0); }
  float VerticalNormalizedPosition() const { return NormalizedOn(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedOn(v, 1); }

  // Moves the content, on the axes the scroll view scrolls.
  void SetContentAnchoredPosition(Vector2 position);

  Events::UIEvent_Engine_Vector2 onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void RemapReferences(const RefRemap& map) override {
    content_ = map.Remap(content_);
    viewport_ = map.Remap(viewport_);
  }

 private:
  friend void RegisterEventSystemComponentTypes();  // registers the content fields
  struct Bounds {
    Vector2 min{0};
    Vector2 max{0};
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  // The view's rectangle in its own space.
  Bounds ViewBounds() const;
  // The content's corners in the view's space, grown to the view's size around the
  // content's pivot where the content is smaller.
  Bounds ContentBounds() const;
  float NormalizedOn(int axis) const;
  void SetNormalizedOn(float value, int axis);
  // How far the content, moved by `delta`, must move back to stay inside the view.
  Vector2 CalculateOffset(const Vector2& delta) const;
  void UpdatePrevData();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1.0f;

  Vector2 velocity_{0};
  bool dragging_ = false;
  Vector2 pointerStartLocalCursor_{0};
  Vector2 contentStartPosition_{0};
  Vector2 prevPosition_{0};
  Bounds prevContentBounds_;
  Bounds prevViewBounds_;
  bool hasPrev_ = false;
};

}  // namespace Engine
