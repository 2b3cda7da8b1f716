/*
 * Shares one drag between an inner and an outer scroll view. Awake finds the two views, OnDrag
 * picks by angle which one stays enabled, and OnEndDrag enables both again, so a drag that changed
 * them has to be ended through here.
 */
#include "ui/scroll/NestedScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace Game {

void NestedScrollRect::Awake() {
  thisScrollRect = Engine::Ref<Engine::ScrollRect>(GetComponent<Engine::ScrollRect>());
  if (scrollRect) return;
  // The first scroll view of the chain is the inner one itself: the outer is the next.
  int seen = 0;
  for (Engine::Transform* t = transform(); t; t = t->Parent()) {
    for (Engine::ScrollRect* s : t->gameObject()->GetComponents<Engine::ScrollRect>()) {
      if (++seen == 2) {
        scrollRect = Engine::Ref<Engine::ScrollRect>(s);
        return;
      }
    }
  }
}

void NestedScrollRect::OnBeginDrag(Engine::PointerEventData& e) {
  if (Engine::ScrollRect* outer = scrollRect.Get()) outer->OnBeginDrag(e);
}

void NestedScrollRect::OnDrag(Engine::PointerEventData& e) {
  Engine::ScrollRect* outer = scrollRect.Get();
  if (!outer) return;
  // Forwarded before the choice below, so the outer view handles this event in the state the
  // previous one left it in.
  outer->OnDrag(e);
  Engine::ScrollRect* inner = thisScrollRect.Get();
  // The angle is measured from straight up: a delta of (3, 4) gives acos(0.8), about 37 degrees,
  // and (4, 3) gives about 53, which is sideways. The clamp keeps a quotient rounded past 1 inside
  // the domain of acos.
  const float length = std::sqrt(e.delta.x * e.delta.x + e.delta.y * e.delta.y);
  // No movement has no direction: it counts as along the up direction.
  const float angle = length > 0 ? std::acos(std::clamp(e.delta.y / length, -1.0f, 1.0f)) * 57.29578f : 0.0f;
  const bool sideways = angle > 45 && angle < 135;
  const bool innerOn = sideways ? !thisIsUpAndDown : thisIsUpAndDown;
  if (inner) inner->SetEnabled(innerOn);
  outer->SetEnabled(!innerOn);
}

void NestedScrollRect::OnEndDrag(Engine::PointerEventData& e) {
  Engine::ScrollRect* outer = scrollRect.Get();
  if (!outer) return;
  Engine::ScrollRect* inner = thisScrollRect.Get();
  outer->OnEndDrag(e);
  if (inner) inner->OnEndDrag(e);
  if (!outer->Enabled()) outer->SetEnabled(true);
  if (inner && !inner->Enabled()) inner->SetEnabled(true);
}

void NestedScrollRect::RegisterComponentType() {
  Engine::ComponentRegistry::Register<NestedScrollRect>("Game.NestedScrollRect")
      .Field("scrollRect", &NestedScrollRect::scrollRect)
      .Field("thisIsUpAndDown", &NestedScrollRect::thisIsUpAndDown);
}

}  // namespace Game
