#pragma once
// Drives a slider from a start value, an end value and a fraction the scripts set: each
// frame the slider shows from + (to - from) × per when from < to, else `to`. Writing
// SliderValue sets from to 1 and to to the value (scripts rely on that form). The
// slider is the one on the same object, looked up again when it is missing.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/eventsystem/Slider.h"

namespace Game {

class PercentSlider : public Engine::MonoBehaviour {
 public:
  PercentSlider() = default;
  PercentSlider(const PercentSlider& other)
      : MonoBehaviour(other), from(other.from), to(other.to), per(other.per) {}

  float From() const { return from; }
  void SetFrom(float v) { from = v; }
  float To() const { return to; }
  void SetTo(float v) { to = v; }
  float Per() const { return per; }
  void SetPer(float v) { per = v; }
  // The slider's value now (0 without a slider).
  float SliderValue();
  void SetSliderValue(float value) {
    from = 1;
    to = value;
  }
  void SetFromTo(float f, float t) {
    from = f;
    to = t;
  }
  // The value the slider is driven to.
  float Target() const { return from < to ? from + (to - from) * per : to; }

  void Awake() override;
  void Update() override;

  static void RegisterComponentType();

  float from = 0;
  float to = 0;
  float per = 0;

 private:
  Engine::Slider* Find();
  Engine::Ref<Engine::Slider> slider;
};

}  // namespace Game
