#pragma once
// Accordions: toggles (AccordionElement) that open and close a content block, at once
// or by animating the content's preferred height, shared settings on an Accordion above
// them. An opening element inside a scroll view keeps itself scrolled into view while
// it grows. The animation's interpolation parameter is the remaining time in seconds
// itself (content relies on that pacing): with a duration above one second the start
// height holds until the last second.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/eventsystem/ScrollRect.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/ui/LayoutElement.h"

namespace Velmora {

class Accordion : public Engine::MonoBehaviour {
 public:
  enum class Transition { Instant = 0, Tween = 1 };

  Transition TransitionType() const { return transitionType; }
  void SetTransitionType(Transition t) { transitionType = t; }
  float TransitionDuration() const { return transitionDuration; }
  void SetTransitionDuration(float d) { transitionDuration = d; }

  Transition transitionType = Transition::Instant;
  float transitionDuration = 0.3f;
};

class AccordionElement : public Engine::Toggle {
 public:
  AccordionElement() = default;
  AccordionElement(const AccordionElement& other) : Toggle(other), content(other.content) {}

  // Re-applies the toggle's state two scheduler frames later.
  void Refresh();
  void RefreshStep();
  void ApplyToggleState() { ApplyState(IsOn()); }
  void ApplyState(bool isOn);
  // The layout system's preferred height of the content with its own setting unset.
  float GetContentPreferredHeight();
  void SetContentHeight(float height);
  // Moves the view at 2.5 normalised units a second until the element's span holds
  // the position (an element that is not a direct child of the content means the top).
  void KeepInView(Engine::ScrollRect* view, Engine::RectTransform* viewRect, Engine::RectTransform* element);

  bool Running() const { return remainingTime >= 0; }
  Accordion* GetAccordion() const { return accordion.Get(); }
  Engine::ScrollRect* ScrollView() const { return scrollView.Get(); }

  void Awake() override;
  void Update() override;
  void RemapReferences(const Engine::RefRemap& map) override {
    Toggle::RemapReferences(map);
    content = map.Remap(content);
  }

  static void RegisterComponentTypes();

  Engine::Ref<Engine::LayoutElement> content;

 private:
  Engine::Ref<Accordion> accordion;
  Engine::Ref<Engine::RectTransform> elementRect;
  Engine::Ref<Engine::ScrollRect> scrollView;
  Engine::Ref<Engine::RectTransform> scrollViewRect;
  float fromHeight = 0;
  float toHeight = 0;
  bool expanding = false;
  float remainingTime = -1;
};

}  // namespace Velmora
