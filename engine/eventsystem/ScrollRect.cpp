/*
 * Turns drags, wheel steps and normalised positions into anchored positions of the content,
 * finding the edges by measuring both rectangles in the view's space. OnBeginDrag records a
 * starting point, OnDrag places the content relative to it, and LateUpdate springs or glides a
 * released content, measures the speed of a dragged one and reports changes. velocity_ links these
 * steps: it is measured during the drag and used up after it. CalculateOffset is the edge test
 * they share with OnScroll.
 */
#include "engine/eventsystem/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {
namespace {

// The critically damped spring the elastic return follows (the engine's SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates e^-x without calling the library function: for smoothTime 0.1 and dt 0.02, x is
  // 0.4 and this gives 0.670, as e^-0.4 does.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step passed the target from either side; the value then lands on it with no
  // speed left, so the spring does not swing.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

// The pull-back of a drag beyond the edge: it never gets past one view size.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize == 0) return 0;
  // A pull of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5; the sign follows the
  // pull.
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

// Copies the settings only: drag, speed, last reported state and the subscribers of onValueChanged
// start afresh.
ScrollRect::ScrollRect(const ScrollRect& other)
    : UIBehaviour(other),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movementType_(other.movementType_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_),
      scrollSensitivity_(other.scrollSensitivity_) {}

void ScrollRect::SetContent(RectTransform* c) {
  content_ = Ref<RectTransform>(c);
  // Forces a report at the next LateUpdate even if the new content measures the same as the old.
  hasPrev_ = false;
}

void ScrollRect::SetViewport(RectTransform* v) {
  viewport_ = Ref<RectTransform>(v);
  hasPrev_ = false;
}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* view = ViewRect();
  if (!view) return {};
  const Rect r = view->GetRect();
  return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* content = content_.Get();
  RectTransform* view = ViewRect();
  if (!content || !view) return {};
  Bounds b{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
  for (const Vector3& corner : content->GetWorldCorners()) {
    const Vector3 p = view->InverseTransformPoint(corner);
    b.min = glm::min(b.min, Vector2(p.x, p.y));
    b.max = glm::max(b.max, Vector2(p.x, p.y));
  }
  const Bounds v = ViewBounds();
  const Vector2 pivot = content->Pivot();
  // Without this a small content would count as having a gap at its edges. With 150 spare units
  // and a pivot of 1, the lower edge moves down 150 and the upper one stays.
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = v.size()[axis] - b.size()[axis];
    if (excess > 0) {
      b.min[axis] -= excess * pivot[axis];
      b.max[axis] += excess * (1 - pivot[axis]);
    }
  }
  return b;
}

float ScrollRect::NormalizedOn(int axis) const {
  const Bounds c = ContentBounds();
  const Bounds v = ViewBounds();
  const float hidden = c.size()[axis] - v.size()[axis];
  if (hidden <= 0) return v.min[axis] > c.min[axis] ? 1.0f : 0.0f;
  return (v.min[axis] - c.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedOn(float value, int axis) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const Bounds c = ContentBounds();
  const Bounds v = ViewBounds();
  const float hidden = c.size()[axis] - v.size()[axis];
  // Inverse of NormalizedOn: with the view starting at 0 and 200 units hidden, 0.25 puts the
  // content's lower edge at -50. The value is not clamped, and horizontal_ and vertical_ are not
  // consulted.
  const float wantedMin = v.min[axis] - value * hidden;
  Vector2 pos = content->AnchoredPosition();
  const float moved = pos[axis] + wantedMin - c.min[axis];
  if (std::fabs(pos[axis] - moved) > 0.01f) {
    pos[axis] = moved;
    content->SetAnchoredPosition(pos);
    velocity_[axis] = 0;
  }
}

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
  SetNormalizedOn(p.x, 0);
  SetNormalizedOn(p.y, 1);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const Vector2 now = content->AnchoredPosition();
  if (!horizontal_) position.x = now.x;
  if (!vertical_) position.y = now.y;
  if (position != now) content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset(0);
  if (movementType_ == MovementType::Unrestricted) return offset;
  const Bounds c = ContentBounds();
  const Bounds v = ViewBounds();
  const bool scrolls[2] = {horizontal_, vertical_};
  for (int axis = 0; axis < 2; ++axis) {
    if (!scrolls[axis]) continue;
    const float lo = c.min[axis] + delta[axis];
    const float hi = c.max[axis] + delta[axis];
    // A content spanning 0 to 300 in a view of 0 to 100, moved by +20, leaves a gap and gets -20;
    // moved by -220 it ends at 80 and gets +20.
    if (lo > v.min[axis])
      offset[axis] = v.min[axis] - lo;
    else if (hi < v.max[axis])
      offset[axis] = v.max[axis] - hi;
  }
  return offset;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  velocity_ = Vector2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsActive() || !content_) return;
  pointerStartLocalCursor_ = Vector2(0);
  RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, e.pressEventCamera(),
                                                           pointerStartLocalCursor_);
  // Each OnDrag measures from the two start values, so rounding and edge corrections do not add up
  // over the drag.
  contentStartPosition_ = content_->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !IsActive() || !content_) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, e.pressEventCamera(),
                                                                local))
    return;
  Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  const Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
  position += offset;
  // The offset has put the content exactly on the edge; taking off the damped pull lets it stick
  // out by that much, about 35.5 for an offset of -100 in a view of 100.
  if (movementType_ == MovementType::Elastic) {
    const Vector2 viewSize = ViewBounds().size();
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!IsActive() || !content_) return;
  Vector2 delta = e.scrollDelta;
  // Wheel up scrolls the content down into view.
  delta.y *= -1;
  // With one scrolling axis the stronger of the two wheel directions drives it, so a plain wheel
  // also scrolls a horizontal view.
  if (vertical_ && !horizontal_) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content_->AnchoredPosition() + delta * scrollSensitivity_;
  if (movementType_ == MovementType::Clamped)
    position += CalculateOffset(position - content_->AnchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() { hasPrev_ = false; }

void ScrollRect::OnDisable() {
  // OnDrag ignores further moves until a new OnBeginDrag, and no old speed is left to glide on
  // after enabling.
  dragging_ = false;
  velocity_ = Vector2(0);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content) return;
  const float dt = Time::UnscaledDeltaTime();
  const Vector2 offset = CalculateOffset(Vector2(0));
  if (!dragging_ && dt > 0 && (offset != Vector2(0) || velocity_ != Vector2(0))) {
    Vector2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // Tested before inertia, so the pull back to the edge works with inertia switched off too.
      if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.135,
        // 1000 units per second become 135.
        velocity_[axis] *= std::pow(decelerationRate_, dt);
        if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType_ == MovementType::Clamped)
      position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0) {
    // prevPosition_ still holds the last stored position, so this must come before UpdatePrevData.
    // A 0.02 s frame blends in a fifth of the measured speed; holding the pointer still therefore
    // lets the speed fade before the release.
    const Vector2 measured = (content->AnchoredPosition() - prevPosition_) / dt;
    velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * 10));
  }
  const Bounds c = ContentBounds();
  const Bounds v = ViewBounds();
  if (!hasPrev_ || c != prevContentBounds_ || v != prevViewBounds_ ||
      content->AnchoredPosition() != prevPosition_) {
    // Stored before the event, so a move made by a listener differs from it and is reported next
    // time.
    UpdatePrevData();
    onValueChanged(NormalizedPosition());
  }
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = content_ ? content_->AnchoredPosition() : Vector2(0);
  prevContentBounds_ = ContentBounds();
  prevViewBounds_ = ViewBounds();
  hasPrev_ = true;
}

}  // namespace Engine
