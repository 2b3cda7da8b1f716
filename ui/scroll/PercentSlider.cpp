/*
 * Pushes the value computed by Target into the slider once per frame, with Find supplying the
 * slider to reads and updates alike.
 */
#include "ui/scroll/PercentSlider.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace Game {

Engine::Slider* PercentSlider::Find() {
  if (!slider) slider = Engine::Ref<Engine::Slider>(GetComponent<Engine::Slider>());
  return slider.Get();
}

float PercentSlider::SliderValue() {
  Engine::Slider* s = Find();
  return s ? s->Value() : 0.0f;
}

void PercentSlider::Awake() { Find(); }

void PercentSlider::Update() {
  Engine::Slider* s = Find();
  if (!s) return;
  // With from = 0, to = 10 and per = 0.25 this is 2.5; per is not clamped here.
  const float v = Target();
  if (s->Value() != v) s->SetValue(v);
}

void PercentSlider::RegisterComponentType() {
  Engine::ComponentRegistry::Register<PercentSlider>("Game.PercentSlider")
      .Field("from", &PercentSlider::from)
      .Field("to", &PercentSlider::to)
      .Field("per", &PercentSlider::per);
}

}  // namespace Game
