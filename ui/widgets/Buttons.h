#pragma once
// Button reactions without scripts: objects flipped by each click, a button that tells
// listeners its selection state, and a grey level per state. Each stops listening when
// it is destroyed. Main thread only.

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/eventsystem/Selectable.h"
#include "ui/render/UIEffectModifiers.h"

namespace Velmora {

// Each click of the object's button flips the active state of every listed object;
// without a button, each change of the object's toggle to on does.
class ButtonActivator : public Engine::MonoBehaviour {
 public:
  ButtonActivator() = default;
  ButtonActivator(const ButtonActivator& other) : Engine::MonoBehaviour(other), objects(other.objects) {}

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::RefRemap& map) override {
    for (auto& o : objects) o = map.Remap(o);
  }

  std::vector<Engine::Ref<Engine::GameObject>> objects;

 private:
  void Flip();
  void OnToggle(bool on);
  Engine::Ref<Engine::Button> button_;
  Engine::Ref<Engine::Toggle> toggle_;
};

// A button that, after its own transition, raises the event of the state it entered:
// Normal 0, Highlighted 1, Pressed 2 and Disabled 3 each have one; other states raise
// nothing.
class ButtonEx : public Engine::Button {
 public:
  ButtonEx() = default;
  ButtonEx(const ButtonEx& other) : Engine::Button(other) {}

  Engine::Action<> ToNormalEvent;
  Engine::Action<> ToHighlightedEvent;
  Engine::Action<> ToPressedEvent;
  Engine::Action<> ToDisabledEvent;

 protected:
  void DoStateTransition(SelectionState state, bool instant) override;
};

// Greys the button of its object (a ButtonEx, added when missing) through `gryascale`
// per selection state: with the defaults a disabled button is fully grey (level 0)
// and the other states show no grey (255).
class ButtonTransition : public Engine::MonoBehaviour {
 public:
  ButtonTransition() = default;
  ButtonTransition(const ButtonTransition& other)
      : Engine::MonoBehaviour(other),
        gryascale(other.gryascale),
        normalGray(other.normalGray),
        highlightedGray(other.highlightedGray),
        pressedGray(other.pressedGray),
        disabledGray(other.disabledGray) {}

  ButtonEx* Button() const { return button_.Get(); }

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::RefRemap& map) override { gryascale = map.Remap(gryascale); }

  Engine::Ref<UIGrayscale> gryascale;
  int normalGray = 255;
  int highlightedGray = 255;
  int pressedGray = 255;
  int disabledGray = 0;

 private:
  void Grey(int level);
  void ToNormal() { Grey(normalGray); }
  void ToHighlighted() { Grey(highlightedGray); }
  void ToPressed() { Grey(pressedGray); }
  void ToDisabled() { Grey(disabledGray); }
  Engine::Ref<ButtonEx> button_;
};

}  // namespace Velmora
