/*
 * Applies toggle states to game widgets, using the lookup and subscription of
 * Velmora::ToggleReaction. The activator and sprite reactions route Apply into a public Perform,
 * which reads the toggle itself and so can be called at any time. The mutual activators have no
 * toggle of their own and act on the flag passed in.
 */
#include "ui/widgets/UIToggles.h"

#include <algorithm>

namespace Game {

namespace {

bool Lists(const std::vector<Engine::Ref<Engine::GameObject>>& list, const Engine::GameObject* go) {
  return std::any_of(list.begin(), list.end(), [go](const auto& r) { return r.Get() == go; });
}

}  // namespace

void UIToggleActivator::Perform() {
  Engine::Toggle* t = GetToggle();
  if (!t) return;
  const bool on = t->IsOn();
  // Off within a group: the toggle now on there may show some of the same objects.
  const UIToggleActivator* other = nullptr;
  // If A hides X and Y while B, now on, lists X, only Y is hidden. With no toggle on in the group,
  // other stays null and both are hidden.
  if (!on && t->Group())
    if (Engine::Toggle* first = t->Group()->FirstActiveToggle())
      other = first->GetComponent<UIToggleActivator>();
  for (const auto& o : actives)
    if (Engine::GameObject* go = o.Get(); go && !(other && Lists(other->actives, go))) go->SetActive(on);
  for (const auto& o : deactives)
    if (Engine::GameObject* go = o.Get(); go && !(other && Lists(other->deactives, go))) go->SetActive(!on);
}

void UIToggleAnimator::Apply(bool on) {
  if (Engine::Animator* a = animator.Get()) a->SetBool(stateName, on);
}

void UIToggleColor::Awake() {
  Velmora::ToggleReaction::Awake();
  // The base Awake returns early without a toggle, hence the check.
  if (Engine::Toggle* t = GetToggle()) Apply(t->IsOn());
}

void UIToggleColor::Apply(bool isOn) {
  if (Engine::Graphic* g = grahic.Get()) g->SetColor(isOn ? on : off);
}

void UIToggleSprite::Prepare() {
  // Read before the first Perform, which may replace this sprite.
  if (Engine::Image* i = image.Get()) deactive = i->GetSprite();
}

void UIToggleSprite::Perform() {
  Engine::Toggle* t = GetToggle();
  Engine::Image* i = image.Get();
  if (!t || !i) return;
  i->SetSprite(t->IsOn() ? active.Get() : deactive.Get());
  if (autoNative) i->SetNativeSize();
}

void UIMutualActivator::OnValueChanged(bool isOn) {
  for (const auto& o : actives)
    if (Engine::GameObject* go = o.Get()) go->SetActive(isOn);
  for (const auto& o : deactives)
    if (Engine::GameObject* go = o.Get()) go->SetActive(!isOn);
}

void UIMutualActivatorPosition::OnValueChanged(bool isOn) {
  if (Engine::RectTransform* t = TargetTransform.Get())
    t->SetLocalPosition(isOn ? ShowPosition : HidePosition);
}

}  // namespace Game
