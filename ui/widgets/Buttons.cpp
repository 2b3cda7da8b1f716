/*
 * Connects buttons and toggles to visible reactions through events. ButtonEx turns each selection
 * state it enters into an event, and ButtonTransition listens to those four and passes the
 * matching grey level to its grayscale component. ButtonActivator works on its own and flips a
 * list of objects. Both listeners subscribe in Awake and unsubscribe in OnDestroy, so the two must
 * name the same handlers.
 */
#include "ui/widgets/Buttons.h"

namespace Velmora {

void ButtonActivator::Awake() {
  button_ = GetComponent<Engine::Button>();
  toggle_ = GetComponent<Engine::Toggle>();
  if (Engine::Button* b = button_.Get())
    b->onClick.Add(this, &ButtonActivator::Flip);
  else if (Engine::Toggle* t = toggle_.Get())
    t->onValueChanged.Add(this, &ButtonActivator::OnToggle);
}

// Listeners leave with their owner, so a button outliving this component never calls
// into freed memory.
void ButtonActivator::OnDestroy() {
  if (Engine::Button* b = button_.Get()) b->onClick.Remove(this, &ButtonActivator::Flip);
  if (Engine::Toggle* t = toggle_.Get()) t->onValueChanged.Remove(this, &ButtonActivator::OnToggle);
}

// Each object is inverted by itself, so a mixed list swaps: the shown ones hide and the hidden
// ones appear.
void ButtonActivator::Flip() {
  for (const auto& o : objects)
    if (Engine::GameObject* go = o.Get()) go->SetActive(!go->ActiveSelf());
}

void ButtonActivator::OnToggle(bool on) {
  if (on) Flip();
}

void ButtonEx::DoStateTransition(SelectionState state, bool instant) {
  // The base runs first, so listeners act after the button's own transition.
  Engine::Button::DoStateTransition(state, instant);
  switch (state) {
    case SelectionState::Normal:
      ToNormalEvent.Invoke();
      break;
    case SelectionState::Highlighted:
      ToHighlightedEvent.Invoke();
      break;
    case SelectionState::Pressed:
      ToPressedEvent.Invoke();
      break;
    case SelectionState::Disabled:
      ToDisabledEvent.Invoke();
      break;
    default:
      break;
  }
}

void ButtonTransition::Awake() {
  ButtonEx* b = GetComponent<ButtonEx>();
  if (!b) b = gameObject()->AddComponent<ButtonEx>();
  button_ = b;
  b->ToNormalEvent.Add(this, &ButtonTransition::ToNormal);
  b->ToHighlightedEvent.Add(this, &ButtonTransition::ToHighlighted);
  b->ToPressedEvent.Add(this, &ButtonTransition::ToPressed);
  b->ToDisabledEvent.Add(this, &ButtonTransition::ToDisabled);
}

void ButtonTransition::OnDestroy() {
  ButtonEx* b = button_.Get();
  // The button may be gone before this component, and its events with it.
  if (!b) return;
  b->ToNormalEvent.Remove(this, &ButtonTransition::ToNormal);
  b->ToHighlightedEvent.Remove(this, &ButtonTransition::ToHighlighted);
  b->ToPressedEvent.Remove(this, &ButtonTransition::ToPressed);
  b->ToDisabledEvent.Remove(this, &ButtonTransition::ToDisabled);
}

void ButtonTransition::Grey(int level) {
  if (UIGrayscale* g = gryascale.Get()) g->SetGrayScale(level);
}

}  // namespace Velmora
