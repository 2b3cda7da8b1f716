/*
 * Opens and closes the content block of an accordion entry when its toggle changes. ApplyState
 * either switches the block at once or sets the start height, end height and remaining time of a
 * tween, which Update then plays frame by frame. While an entry opens, Update also scrolls the
 * surrounding view toward it. remainingTime is the shared switch between the two: below zero means
 * no tween is running.
 */
#include "ui/scroll/Accordion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/eventsystem/SelectableFields.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/schedule/Scheduler.h"

namespace Velmora {

void AccordionElement::Awake() {
  // The inherited visual transitions are turned off, so what the toggle shows on a change is left
  // to ApplyState.
  SetTransition(Transition::None);
  SetToggleTransition(ToggleTransition::None);
  accordion = Engine::Ref<Accordion>(gameObject()->GetComponentInParent<Accordion>());
  elementRect = Engine::Ref<Engine::RectTransform>(rectTransform());
  scrollView = Engine::Ref<Engine::ScrollRect>(gameObject()->GetComponentInParent<Engine::ScrollRect>());
  if (scrollView) scrollViewRect = Engine::Ref<Engine::RectTransform>(scrollView->rectTransform());
  // Added last, once the handles ApplyState reads have been looked up.
  onValueChanged.Add(this, &AccordionElement::ApplyState);
}

// The toggle state is applied after two scheduler delays in a row, not during the call. The
// lambdas hold a weak handle, so an element destroyed in between is skipped.
void AccordionElement::Refresh() {
  Engine::Ref<AccordionElement> self(this);
  Scheduler::Delay([self] {
    if (self) self->RefreshStep();
  });
}

void AccordionElement::RefreshStep() {
  Engine::Ref<AccordionElement> self(this);
  Scheduler::Delay([self] {
    if (self) self->ApplyToggleState();
  });
}

void AccordionElement::ApplyState(bool isOn) {
  Engine::LayoutElement* block = content.Get();
  // Without a content block no tween starts. Without an accordion above, the block is switched at
  // once, as for Instant.
  if (!block) return;
  Accordion* acc = accordion.Get();
  if (acc && acc->TransitionType() == Accordion::Transition::Tween) {
    if (isOn) {
      // Activated at the start so the growth can be seen; Update sets the active state only at the
      // end.
      block->gameObject()->SetActive(true);
      fromHeight = 0;
      remainingTime = acc->TransitionDuration();
      toHeight = GetContentPreferredHeight();
      expanding = true;
    } else {
      // The block stays active while it shrinks, and Update switches it off when the time has run
      // out.
      remainingTime = acc->TransitionDuration();
      fromHeight = elementRect ? elementRect->GetRect().height : 0.0f;
      toHeight = 0;
      expanding = false;
    }
  } else if (!acc || acc->TransitionType() == Accordion::Transition::Instant) {
    block->gameObject()->SetActive(isOn);
  }
}

float AccordionElement::GetContentPreferredHeight() {
  Engine::LayoutElement* block = content.Get();
  if (!block) return 0;
  const float saved = block->preferredHeight();
  // Lifts the height set on the block, which during a tween is an in-between value, so that the
  // content's own height is measured. The old value is put back afterwards, so measuring changes
  // nothing on screen.
  block->SetPreferredHeight(-1);
  const Engine::RectTransform* rt = block->rectTransform();
  const float height = rt ? Engine::LayoutUtility::GetPreferredHeight(rt) : 0.0f;
  block->SetPreferredHeight(saved);
  return height;
}

void AccordionElement::SetContentHeight(float height) {
  if (Engine::LayoutElement* block = content.Get()) block->SetPreferredHeight(height);
}

void AccordionElement::Update() {
  Toggle::Update();
  // Zero still counts as running: a duration of 0 gets one pass, which sets the final height and
  // active state and then stores -1.
  if (remainingTime < 0) return;
  Engine::LayoutElement* block = content.Get();
  const float t = std::clamp(remainingTime, 0.0f, 1.0f);
  SetContentHeight(toHeight + (fromHeight - toHeight) * t);
  remainingTime -= Engine::Time::DeltaTime();
  if (remainingTime <= 0) {
    // Writes the exact end height, as the last frame seldom lands on zero time.
    SetContentHeight(toHeight);
    if (block) block->gameObject()->SetActive(expanding);
    remainingTime = -1;
  }
  // Also runs in the frame that ends the tween; after that the early return above stops the
  // scrolling.
  if (expanding && scrollView) KeepInView(scrollView.Get(), scrollViewRect.Get(), elementRect.Get());
}

void AccordionElement::KeepInView(Engine::ScrollRect* view, Engine::RectTransform*,
                                  Engine::RectTransform* element) {
  Engine::RectTransform* listed = view ? view->Content() : nullptr;
  if (!listed) return;
  float sum = 0;
  float top = -1;
  float bottom = -1;
  for (Engine::Transform* child : listed->Children()) {
    const auto* rt = dynamic_cast<const Engine::RectTransform*>(child);
    // A child without a rectangle adds no height. Only heights are summed, not gaps between
    // children.
    const float h = rt ? rt->GetRect().height : 0.0f;
    if (child == element) {
      top = sum;
      bottom = sum + h;
    }
    sum += h;
  }
  // Nothing listed has a height: there is no place to scroll to.
  if (sum <= 0) return;
  const float hi = std::clamp(1 - std::min(top, bottom) / sum, 0.0f, 1.0f);
  const float lo = std::clamp(1 - std::max(top, bottom) / sum, 0.0f, 1.0f);
  const float p = view->VerticalNormalizedPosition();
  const float target = (lo <= p && p <= hi) ? p : lo;
  const float step = Engine::Time::DeltaTime() * 2.5f;
  // Snaps to the target once it is within one step, so the view cannot swing around it. At 0.02
  // seconds a frame the step is 0.05, and 1 becomes 0.95.
  const float next = std::fabs(target - p) <= step ? target : p + step * (target > p ? 1.0f : -1.0f);
  view->SetVerticalNormalizedPosition(next);
}

}  // namespace Velmora

namespace Engine {

// Stands ahead of RegisterComponentTypes because a specialisation must be declared before the
// first use that would instantiate the template.
template <>
struct EnumNames<Velmora::Accordion::Transition> {
  static constexpr std::pair<const char*, Velmora::Accordion::Transition> names[] = {
      {"Instant", Velmora::Accordion::Transition::Instant}, {"Tween", Velmora::Accordion::Transition::Tween}};
};

}  // namespace Engine

namespace Velmora {

// Registers the accordion along with its element; the element also gets the fields it inherits
// from Toggle.
void AccordionElement::RegisterComponentTypes() {
  Engine::ComponentRegistry::Register<Accordion>("Velmora.Accordion")
      .Field("transitionType", &Accordion::transitionType)
      .Field("transitionDuration", &Accordion::transitionDuration);
  auto element = Engine::ComponentRegistry::Register<AccordionElement>("Velmora.AccordionElement");
  Engine::Toggle::AddToggleFields(element);
  element.Field("content", &AccordionElement::content);
}

}  // namespace Velmora
