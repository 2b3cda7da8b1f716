/*
 * Keeps the pointer, selection and permission flags of each widget and turns them into one visible
 * state. Pointer events and most setters change a value and then call EvaluateAndTransition, which
 * derives the state and hands it to DoStateTransition for a tint, sprite or animator trigger. Two
 * function-level statics are shared by all widgets: the list of enabled selectables and the one
 * selected. Toggle and ToggleGroup call each other: Toggle::Set writes its own value before the
 * group switches the others off, and the group's rule about the last one on depends on that order.
 */
#include "engine/eventsystem/Selectable.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"

namespace Engine {

namespace {

std::vector<Selectable*>& EnabledSelectables() {
  static std::vector<Selectable*> all;
  return all;
}

Ref<Selectable>& Selected() {
  static Ref<Selectable> selected;
  return selected;
}

}  // namespace

// ---------------------------------------------------------------------------------

Selectable::Selectable(const Selectable& other)
    : UIBehaviour(other),
      interactable_(other.interactable_),
      transition_(other.transition_),
      targetGraphic_(other.targetGraphic_),
      colors_(other.colors_),
      spriteState_(other.spriteState_),
      animationTriggers_(other.animationTriggers_) {}

Selectable::~Selectable() {
  auto& all = EnabledSelectables();
  // The list holds raw pointers, so an entry must not outlive its widget; after OnDisable there is
  // nothing left to erase.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Selectable* Selectable::CurrentSelected() { return Selected().Get(); }
// Hands out the live list, which changes when a selectable is enabled or disabled; a loop that can
// cause either needs a copy.
const std::vector<Selectable*>& Selectable::AllSelectables() { return EnabledSelectables(); }

bool Selectable::IsInteractable() const { return interactable_ && groupsAllow_; }

void Selectable::SetInteractable(bool i) {
  if (interactable_ == i) return;
  interactable_ = i;
  // Losing the selection and becoming disabled are one change of state.
  if (!i && Selected().Get() == this) {
    // Deselect() would run a transition itself, and the one below would then show Disabled a
    // second time.
    Selected().Reset();
    hasSelection_ = false;
  }
  EvaluateAndTransition();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  if (targetGraphic_.Get() == g) return;
  targetGraphic_ = g;
  EvaluateAndTransition(true);
}

Image* Selectable::GetImage() const { return dynamic_cast<Image*>(targetGraphic_.Get()); }
Animator* Selectable::GetAnimator() const { return GetComponent<Animator>(); }

void Selectable::SetTransition(Transition t) {
  if (transition_ == t) return;
  transition_ = t;
  EvaluateAndTransition();
}

void Selectable::SetColors(const ColorBlock& c) {
  if (colors_ == c) return;
  colors_ = c;
  EvaluateAndTransition();
}

void Selectable::SetSpriteState(const SpriteState& s) {
  if (spriteState_ == s) return;
  spriteState_ = s;
  EvaluateAndTransition();
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // Pressed outranks Selected: a selected widget held down shows Pressed, falls back to Selected
  // when the pointer leaves, and is Pressed again when it returns with the button still down.
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  Selectable* previous = Selected().Get();
  if (previous == this) return;
  // The old one lets go first, because Deselect() empties the shared slot that the next line
  // fills.
  if (previous) previous->Deselect();
  Selected() = this;
  hasSelection_ = true;
  EvaluateAndTransition();
}

void Selectable::Deselect() {
  if (Selected().Get() == this) Selected().Reset();
  if (!hasSelection_) return;
  hasSelection_ = false;
  EvaluateAndTransition();
}

void Selectable::EvaluateAndTransition(bool instant) {
  if (!IsActive()) return;
  DoStateTransition(CurrentSelectionState(), instant);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnEnable() {
  auto& all = EnabledSelectables();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
  // Must precede the transition, which reads this cached answer through IsInteractable().
  groupsAllow_ = CanvasGroup::AllowsInteraction(transform());
  DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
  auto& all = EnabledSelectables();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  if (Selected().Get() == this) Selected().Reset();
  ClearStateInstantly();
}

void Selectable::OnCanvasGroupChanged() {
  const bool allow = CanvasGroup::AllowsInteraction(transform());
  if (allow == groupsAllow_) return;
  // hasSelection_ is kept, unlike in SetInteractable(false), so a selected widget shows Selected
  // again once its groups allow interaction.
  groupsAllow_ = allow;
  EvaluateAndTransition();
}

void Selectable::ClearStateInstantly() {
  // The effects are called directly, since DoStateTransition does nothing for an object that is
  // inactive in the hierarchy. The tint goes to white, not normalColor, which leaves the graphic's
  // own colour unchanged.
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  switch (transition_) {
    case Transition::ColorTint:
      StartTint(Color::White(), true);
      break;
    case Transition::SpriteSwap:
      SwapSprite(nullptr);
      break;
    case Transition::Animation:
      TriggerAnimation(animationTriggers_.normalTrigger);
      break;
    case Transition::None:
      break;
  }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (!gameObject()->ActiveInHierarchy()) return;
  Color tint = colors_.normalColor;
  // Stays null for Normal, which removes the override so the image shows its own sprite.
  Sprite* sprite = nullptr;
  const std::string* trigger = &animationTriggers_.normalTrigger;
  switch (state) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      tint = colors_.highlightedColor;
      sprite = spriteState_.highlightedSprite.Get();
      trigger = &animationTriggers_.highlightedTrigger;
      break;
    case SelectionState::Pressed:
      tint = colors_.pressedColor;
      sprite = spriteState_.pressedSprite.Get();
      trigger = &animationTriggers_.pressedTrigger;
      break;
    case SelectionState::Selected:
      tint = colors_.selectedColor;
      sprite = spriteState_.selectedSprite.Get();
      trigger = &animationTriggers_.selectedTrigger;
      break;
    case SelectionState::Disabled:
      tint = colors_.disabledColor;
      sprite = spriteState_.disabledSprite.Get();
      trigger = &animationTriggers_.disabledTrigger;
      break;
  }
  switch (transition_) {
    case Transition::ColorTint:
      StartTint(tint * colors_.colorMultiplier, instant);
      break;
    case Transition::SpriteSwap:
      SwapSprite(sprite);
      break;
    case Transition::Animation:
      TriggerAnimation(*trigger);
      break;
    case Transition::None:
      break;
  }
}

void Selectable::StartTint(const Color& target, bool instant) {
  if (!targetGraphic_) return;
  if (instant || colors_.fadeDuration <= 0) {
    // All three colours are set so that a later fade starts from here; a duration of 0 tells
    // Update() that no fade is running.
    tint_ = tintFrom_ = tintTo_ = target;
    tintDuration_ = 0;
    ApplyTint();
    return;
  }
  // Starts from the colour on show, not the former target, so a fade cut short by a new state goes
  // on without a jump.
  tintFrom_ = tint_;
  tintTo_ = target;
  tintElapsed_ = 0;
  tintDuration_ = colors_.fadeDuration;
  ApplyTint();
}

void Selectable::ApplyTint() {
  // The renderer, not the graphic, carries the tint: the graphic's own colour stays
  // what its owner set, and no rebuild is needed for a fade step.
  if (Graphic* g = targetGraphic_.Get())
    if (CanvasRenderer* cr = g->GetOrAddCanvasRenderer()) cr->SetColor(tint_);
}

void Selectable::Update() {
  if (tintDuration_ <= 0) return;
  // Selectables fade in real time, so a paused game still shows its buttons react.
  tintElapsed_ += Time::UnscaledDeltaTime();
  // Capped so a long frame ends exactly on the target: with a 0.1 s fade, 0.025 s gives 0.25 and
  // 0.3 s gives 1.
  const float t = std::min(1.0f, tintElapsed_ / tintDuration_);
  tint_ = Color::Lerp(tintFrom_, tintTo_, t);
  if (t >= 1) tintDuration_ = 0;
  ApplyTint();
}

void Selectable::SwapSprite(Sprite* s) {
  if (Image* image = GetImage()) image->SetOverrideSprite(s);
}

void Selectable::TriggerAnimation(const std::string& trigger) {
  Animator* animator = GetAnimator();
  if (!animator || !animator->IsActiveAndEnabled() || trigger.empty()) return;
  // Only the triggers the controller declares: the others would each log a warning.
  const AnimationTriggers& t = animationTriggers_;
  // Clears triggers set for earlier states and not yet used, which could otherwise fire after this
  // one. The wanted trigger can be among them, so it has to be set after the loop.
  for (const std::string* name :
       {&t.normalTrigger, &t.highlightedTrigger, &t.pressedTrigger, &t.selectedTrigger, &t.disabledTrigger})
    if (!name->empty() && animator->HasParameter(Animator::StringToHash(*name)))
      animator->ResetTrigger(*name);
  if (animator->HasParameter(Animator::StringToHash(trigger))) animator->SetTrigger(trigger);
}

// ---------------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

// ---------------------------------------------------------------------------------

Toggle::~Toggle() {
  // Uses joined_ and not group_: group_ is a setting that can name a group this toggle is not
  // registered with, as while disabled.
  if (ToggleGroup* g = joined_.Get()) g->UnregisterToggle(this);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  const bool was = isOn_;
  // Written before the group is asked, because AnyTogglesOn() reads it. When B goes on while A is
  // on, A is told to go off with B already on, so A may. Switching off the only one on finds none
  // on, and the value goes back to true.
  isOn_ = on;
  ToggleGroup* g = group_.Get();
  if (g && IsActive()) {
    // The last toggle on in a group that allows none off stays on.
    if (isOn_ || (!g->AnyTogglesOn() && !g->AllowSwitchOff())) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  // A refused switch-off ends with the old value, so neither the effect nor the event runs.
  if (isOn_ != was) PlayEffect(toggleTransition_ == ToggleTransition::None);
  if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::SetCheckGraphic(Graphic* g) {
  if (graphic_.Get() == g) return;
  graphic_ = g;
  PlayEffect(true);
}

void Toggle::SetCheckAlpha(float a) {
  Graphic* g = graphic_.Get();
  if (!g || !g->gameObject() || g->gameObject()->IsDestroying()) return;
  CanvasRenderer* cr = g->canvasRenderer();
  if (!cr) cr = g->gameObject()->AddComponent<CanvasRenderer>();
  cr->SetAlpha(a);
}

void Toggle::PlayEffect(bool instant) {
  Graphic* g = graphic_.Get();
  if (!g) return;
  const float target = isOn_ ? 1.0f : 0.0f;
  if (instant) {
    checkFading_ = false;
    SetCheckAlpha(target);
    return;
  }
  const CanvasRenderer* cr = g->canvasRenderer();
  // Starts from the alpha on show, so flipping back in mid-fade does not jump.
  checkFrom_ = cr ? cr->GetAlpha() : 1.0f;
  checkTo_ = target;
  checkElapsed_ = 0;
  checkFading_ = true;
}

void Toggle::Update() {
  // This override replaces the base Update, so the tint fade has to be advanced from here.
  Selectable::Update();
  if (!checkFading_) return;
  constexpr float kFadeSeconds = 0.1f;
  checkElapsed_ += Time::UnscaledDeltaTime();
  const float t = std::min(1.0f, checkElapsed_ / kFadeSeconds);
  SetCheckAlpha(checkFrom_ + (checkTo_ - checkFrom_) * t);
  if (t >= 1) checkFading_ = false;
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = joined_.Get(); old && old != g) {
    old->UnregisterToggle(this);
    joined_.Reset();
  }
  // While inactive only the setting is stored; OnEnable calls this again to join.
  group_ = g;
  if (g && IsActive()) {
    g->RegisterToggle(this);
    joined_ = g;
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SetGroup(group_.Get());
  PlayEffect(true);
}

void Toggle::OnDisable() {
  // group_ and isOn_ stay, so enabling joins again. If A is disabled while on and B goes on
  // meanwhile, enabling A turns B off.
  if (ToggleGroup* g = joined_.Get()) g->UnregisterToggle(this);
  joined_.Reset();
  Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

// ---------------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  // A second joining keeps the first place in the order, which decides what FirstActiveToggle()
  // returns.
  for (const auto& t : toggles_)
    if (t.Get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; }),
                 toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // A copy: an off event may make toggles join or leave.
  const std::vector<Ref<Toggle>> others = toggles_;
  // The given toggle must already be on: without allowSwitchOff_ the last of the others would
  // otherwise refuse to go off.
  for (const auto& ref : others) {
    Toggle* t = ref.Get();
    if (!t || t == toggle) continue;
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (const auto& t : toggles_)
    if (t && t->IsOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& t : toggles_)
    if (t && t->IsOn()) on.push_back(t.Get());
  return on;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (const auto& t : toggles_)
    if (t && t->IsOn()) return t.Get();
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool old = allowSwitchOff_;
  // Lifted for the loop, or the last toggle on would refuse to go off; listeners run meanwhile see
  // it as true.
  allowSwitchOff_ = true;
  const std::vector<Ref<Toggle>> all = toggles_;
  for (const auto& ref : all)
    if (Toggle* t = ref.Get()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
  // Null entries go first, since front() is used below without a test. Switching the first toggle
  // on raises its event like a click would.
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
  if (Toggle* first = FirstActiveToggle()) NotifyToggleOn(first);
}

}  // namespace Engine
