/*
 * Drives objects, animators, colours and sprites from the toggle on the same object. The base
 * class's Awake finds or adds the toggle, then runs Prepare, Apply and the subscription in that
 * order. Later changes come in through Changed and, by default, end in the subclass's Apply.
 * ToggleActivator and ToggleColor also reapply the current state when enabled.
 */
#include "ui/widgets/Toggles.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace Velmora {

ToggleReaction::~ToggleReaction() { Unfollow(); }

void ToggleReaction::Awake() {
  Engine::Toggle* t = GetComponent<Engine::Toggle>();
  if (!t && addToggle_) t = gameObject()->AddComponent<Engine::Toggle>();
  if (!t) {
    Engine::Debug::LogAssertion("No Toggle on " + gameObject()->Name() + " for its toggle reaction");
    return;
  }
  toggle_ = t;
  // Prepare must come before Apply: subclasses record the original colour or sprite there, and
  // Apply may overwrite it.
  Prepare();
  Apply(t->IsOn());
  t->onValueChanged.Add(this, &ToggleReaction::Changed);
  following_ = true;
}

// Runs from both OnDestroy and the destructor; following_ turns the second call into a no-op.
void ToggleReaction::Unfollow() {
  if (!following_) return;
  following_ = false;
  if (Engine::Toggle* t = toggle_.Get()) t->onValueChanged.Remove(this, &ToggleReaction::Changed);
}

// ---------------------------------------------------------------------------------

void ToggleActivator::OnEnable() {
  if (Engine::Toggle* t = GetToggle()) Apply(t->IsOn());
}

void ToggleActivator::Apply(bool on) {
  for (const auto& o : actives)
    if (Engine::GameObject* go = o.Get()) go->SetActive(on);
  // Runs second, so an object in both lists ends up inactive while on.
  for (const auto& o : deactives)
    if (Engine::GameObject* go = o.Get()) go->SetActive(!on);
}

void ToggleAnimator::Apply(bool on) {
  if (Engine::Animator* a = animator.Get()) a->SetBool(stateName, on);
}

// ---------------------------------------------------------------------------------

void ToggleColor::Prepare() {
  if (Engine::Graphic* g = graphic.Get()) normalColor = g->GetColor();
}

void ToggleColor::OnEnable() {
  if (Engine::Toggle* t = GetToggle()) Apply(t->IsOn());
}

void ToggleColor::Apply(bool on) {
  Engine::Graphic* g = graphic.Get();
  if (!g) return;
  const Engine::Color target = on ? toggledColor : normalColor;
  if (transitTime <= 0) {
    g->SetColor(target);
    remainingTime = -1;
    return;
  }
  // A change in mid-fade starts from the colour now shown, so nothing jumps, and takes the full
  // transitTime again.
  fromColor = g->GetColor();
  toColor = target;
  remainingTime = transitTime;
}

void ToggleColor::Update() {
  Engine::Graphic* g = graphic.Get();
  if (!g || remainingTime <= 0) return;
  remainingTime -= Engine::Time::DeltaTime();
  // The clamp makes the last step land exactly on toColor: with transitTime 0.1 and remainingTime
  // at -0.01, 1.1 becomes 1.
  const float t = std::clamp(1 - remainingTime / transitTime, 0.0f, 1.0f);
  g->SetColor(Engine::Color::Lerp(fromColor, toColor, t));
}

// ---------------------------------------------------------------------------------

void ToggleSprite::Prepare() {
  if (Engine::Image* i = image.Get()) normalSprite = i->GetSprite();
}

void ToggleSprite::Apply(bool on) {
  if (Engine::Image* i = image.Get()) i->SetSprite(on ? toggledSprite.Get() : normalSprite.Get());
}

// The class's own definitions name it by necessity.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

void UIToggleSprite::Prepare() {
  Engine::Debug::LogWarning(kObsoleteMessage);
  // The toggle is not null here, since Awake stores it before calling Prepare.
  Engine::Graphic* target = GetToggle()->TargetGraphic();
  image = target ? target->GetComponent<Engine::Image>() : nullptr;
  if (Engine::Image* i = image.Get()) normalSprite = i->GetSprite();
}

void UIToggleSprite::Apply(bool on) {
  if (Engine::Image* i = image.Get()) i->SetSprite(on ? toggledSprite.Get() : normalSprite.Get());
}

#pragma GCC diagnostic pop

}  // namespace Velmora
