#pragma once
// Button reactions without scripts: objects flipped by each click, and a button that
// tells listeners its selection state. Main thread only.

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/eventsystem/Selectable.h"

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

}  // namespace Velmora
