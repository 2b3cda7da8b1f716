/*
 * Turns an element's place along a scroll view's axis into a size for that element. OnEnable
 * subscribes OnScrollValChange to the view's value event and schedules one late call, OnDisable
 * unsubscribes, and a parent change calls the same method directly. OnScrollValChange relies on
 * the two transforms cached by Awake and does nothing until both are there.
 */
#include "ui/scroll/SrcollRectSizeScale.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "framework/schedule/OrlithScheduler.h"

namespace Game {

void SrcollRectSizeScale::RegisterComponentType() {
  Engine::ComponentRegistry::Register<SrcollRectSizeScale>("Game.SrcollRectSizeScale")
      .Field("scrollRect", &SrcollRectSizeScale::scrollRect_)
      .Field("orgnialSize", &SrcollRectSizeScale::orgnialSize_)
      .Field("scaleWidth", &SrcollRectSizeScale::scaleWidth_)
      .Field("scaleHeght", &SrcollRectSizeScale::scaleHeght_)
      .Field("leftButtomPer", &SrcollRectSizeScale::leftButtomPer_)
      .Field("rightTopPer", &SrcollRectSizeScale::rightTopPer_);
}

void SrcollRectSizeScale::Awake() {
  if (!tranCahe_) tranCahe_ = rectTransform();
  if (!rectScollTranCache_ && scrollRect_)
    rectScollTranCache_ = scrollRect_->gameObject()->TransformAs<Engine::RectTransform>();
}

void SrcollRectSizeScale::OnEnable() {
  Engine::ScrollRect* view = scrollRect_.Get();
  if (!view) return;
  view->onValueChanged.Add(this, &SrcollRectSizeScale::OnScrollValChange);
  // The view lays its content out over the next frames; measure after that.
  Engine::Ref<SrcollRectSizeScale> self(this);
  // The callbacks hold a Ref instead of `this`, so an element destroyed during the wait is
  // skipped.
  Orlith::Scheduler::Delay([self] {
    Orlith::Scheduler::Delay([self] {
      if (SrcollRectSizeScale* s = self.Get()) s->OnScrollValChange(Engine::Vector2(0.0f));
    });
  });
}

void SrcollRectSizeScale::OnDisable() {
  if (Engine::ScrollRect* view = scrollRect_.Get())
    view->onValueChanged.Remove(this, &SrcollRectSizeScale::OnScrollValChange);
}

void SrcollRectSizeScale::OnTransformParentChanged() {
  if (tranCahe_) OnScrollValChange(Engine::Vector2(0.0f));
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the view's event hands the value over
void SrcollRectSizeScale::OnScrollValChange(Engine::Vector2 /*pos*/) {
  if (!IsAlive() || IsDestroying()) return;
  const int frame = Engine::Time::FrameCount();
  if (settedFrameCount_ == frame) return;
  Engine::RectTransform* view = rectScollTranCache_.Get();
  Engine::RectTransform* self = tranCahe_.Get();
  Engine::ScrollRect* scroll = scrollRect_.Get();
  if (!view || !self || !scroll) return;
  const Engine::Rect viewRect = view->GetRect();
  if (viewRect.width <= 0.0f || viewRect.height <= 0.0f) return;
  // Recorded only once the view has an area, so an earlier call in this frame that found none does
  // not use up the one resize.
  settedFrameCount_ = frame;
  // The element's own rectangle (not its children's) in the view's space.
  Engine::Vector3 lo(1e30f), hi(-1e30f);
  for (const Engine::Vector3& corner : self->GetWorldCorners()) {
    const Engine::Vector3 p = view->InverseTransformPoint(corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Engine::Bounds b = Engine::Bounds::FromMinMax(lo, hi);
  const int axis = scroll->Vertical() ? 1 : 0;
  const float v = viewRect.size()[axis];
  // With a view 400 long, its pivot in the middle and the centre at 100, t = (200 + 100) / 400 =
  // 0.75. Factors of 0.5 and 1 then give 0.5 + 0.75 × 0.5 = 0.875, so a width of 200 becomes 175.
  const float t = (v / 2.0f + b.center[axis]) / v;
  // Starts from the stored size, not the current one, so repeated calls do not compound the scale.
  Engine::Vector2 size = orgnialSize_;
  if (scaleWidth_) size.x *= leftButtomPer_.x + t * (rightTopPer_.x - leftButtomPer_.x);
  if (scaleHeght_) size.y *= leftButtomPer_.y + t * (rightTopPer_.y - leftButtomPer_.y);
  self->SetSizeDelta(size);
}

}  // namespace Game
