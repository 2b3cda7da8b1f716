#pragma once
// Day and night by the device's wall clock. A scene holds one DayAndNight: each frame
// it turns the local time of day into one blend factor LerpT in [0, 1] (0 full day, 1
// full night), shaped by the scene's curve. Half a cycle lasts `speed` × 30 minutes: from
// local midnight the phase falls from 1 to 0 over the first half, rises over the next,
// and so on, so every client shows the same phase at the same local time. A speed of 0
// or less is refused: the factor then stays where it was.
//
// The easy lerps on lights, extra lights, renderers and object groups read the factor
// and write their day or night values blended, once per change of the factor (and once
// at their first frame); without a DayAndNight (or without their light) they write
// nothing. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/core/ComponentSingleton.h"
#include "render/kit/AdditionLight.h"
#include "render/kit/Quality.h"

namespace Game {

class DayAndNight : public ComponentSingleton<DayAndNight> {
 public:
  DayAndNight();
  DayAndNight(const DayAndNight& other);

  float speed = 1.0f;                  // half a cycle, in units of 30 minutes
  float t = 0.0f;                      // the blend factor
  float time = 0.0f;                   // work value: ms of the day, then ms into the current ramp
  float offset = 0.0f;                 // half a cycle in ms
  Engine::AnimationCurve changeCurve;  // phase in [0, 1] to the factor; set by the scene

  float LerpT() const { return t; }
  void SetLerpT(float value) { t = value; }

  // Names this and the easy lerps for templates, with their scene-set fields (they are
  // also named when this file's code is first linked in).
  static void RegisterComponentTypes();

  // The factor for a local time of day (what Update stores in `t`).
  void Evaluate(int hour, int minute, int second, int millisecond);
  void Update() override;
};

// What every easy lerp shares: it writes when the factor changed since its last write,
// and on its first frame.
class EasyLerpBase : public Engine::MonoBehaviour {
 public:
  bool changed = false;
  float oldT = 0.0f;

  void Update() override;

 protected:
  EasyLerpBase();
  EasyLerpBase(const EasyLerpBase& other) : Engine::MonoBehaviour(other) {}
  virtual void Lerp(float t) = 0;
};

class EasyActiveLerp : public EasyLerpBase {
 public:
  std::vector<Engine::Ref<Engine::GameObject>> dayShow;
  std::vector<Engine::Ref<Engine::GameObject>> nightShow;

  static void activeAll(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active);
  void Start() override;
  void Update() override;

 protected:
  void Lerp(float t) override;
};

class EasyLightLerp : public EasyLerpBase {
 public:
  Engine::Ref<Engine::Light> light;
  Engine::Ref<Orlith::Quality> quality;  // on the object tagged "Quality"
  bool lerpColor = true;
  Engine::Color dayColor = Engine::Color::White();
  Engine::Color nightColor = Engine::Color::Black();
  bool lerpIntensity = true;
  float dayIntensity = 1.0f;
  float nightIntensity = 0.0f;
  bool lerpStrength = true;
  float dayStrength = 0.0f;
  float nightStrength = 0.0f;

  void Start() override;

 protected:
  void Lerp(float t) override;
};

class EasyAdditionLightLerp : public EasyLerpBase {
 public:
  Engine::Ref<Orlith::AdditionLight> additionLight;
  bool lerpColor = true;
  Engine::Color dayColor = Engine::Color::White();
  Engine::Color nightColor = Engine::Color::Black();
  bool lerpIntensity = true;
  float dayIntensity = 1.0f;
  float nightIntensity = 0.0f;

  void Start() override;

 protected:
  void Lerp(float t) override;
};

// Entries of the shader lerp: a property and its day and night values. Lerp gives the
// value for a factor (clamped to [0, 1]), or for the current LerpT (day without a
// DayAndNight).
template <class V>
struct ShaderValueLerp {
  std::string propName;
  V dayValue{};
  V nightValue{};
  V Lerp(float t) const;
  V Lerp() const { return Lerp(DayAndNight::Singleton() ? DayAndNight::Singleton()->LerpT() : 0.0f); }
};
struct ShaderColor : ShaderValueLerp<Engine::Color> {};
struct ShaderFloat : ShaderValueLerp<float> {};
struct ShaderOffset : ShaderValueLerp<glm::vec2> {};
struct ShaderScale : ShaderValueLerp<glm::vec2> {};

struct EasyShaderData {
  std::vector<ShaderColor> colors;
  std::vector<ShaderFloat> floats;
  std::vector<ShaderOffset> offsets;
  std::vector<ShaderScale> scales;
};

class EasyShaderLerp : public EasyLerpBase {
 public:
  EasyShaderData shaderData;
  Engine::Ref<Engine::Renderer> renderer;
  // Scene-set, else the renderer's first shared material when the component wakes.
  std::shared_ptr<Engine::Material> material;

  void Awake() override;
  // Writes every entry's day value.
  void OnRestore();
  static void LerpColor(Engine::Material& material, const std::string& propName, const Engine::Color& value);
  static void LerpFloat(Engine::Material& material, const std::string& propName, float value);
  static void LerpOffset(Engine::Material& material, const std::string& propName, const glm::vec2& value);
  static void LerpScale(Engine::Material& material, const std::string& propName, const glm::vec2& value);

 protected:
  void Lerp(float t) override;

 private:
  void Write(float t);
};

// Names the day-and-night component and the easy lerps for content (idempotent).
void RegisterDayAndNightTypes();

}  // namespace Game
