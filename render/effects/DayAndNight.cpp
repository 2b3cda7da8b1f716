/*
 * Turns the wall clock into one blend factor and spreads it over lights, shader properties and
 * object groups. DayAndNight::Update passes the local time to Evaluate, which stores the factor in
 * t; each lerp's Update pulls it through the singleton and hands it to its own Lerp. A lerp
 * updated before DayAndNight in a frame therefore still works with the previous factor. Type
 * registration hangs on one file-level constant that the constructors and registration functions
 * refer to.
 */
#include "render/effects/DayAndNight.h"

#include <cmath>

#include "engine/animation/AnimationCurveField.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Time.h"
#include "engine/render/MaterialField.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

// The shader lerp's entries: each kind is a property and its day and night values.
template <class Entry>
struct ShaderEntryFields {
  static constexpr auto members =
      std::tuple{RecordMember{"propName", &Entry::propName}, RecordMember{"dayValue", &Entry::dayValue},
                 RecordMember{"nightValue", &Entry::nightValue}};
};
// The four entry kinds are distinct types, so each needs its own specialisation, even offsets and
// scales, which both blend a vec2. They must be declared before the registration below first uses
// them.
template <>
struct RecordFields<Game::ShaderColor> : ShaderEntryFields<Game::ShaderColor> {};
template <>
struct RecordFields<Game::ShaderFloat> : ShaderEntryFields<Game::ShaderFloat> {};
template <>
struct RecordFields<Game::ShaderOffset> : ShaderEntryFields<Game::ShaderOffset> {};
template <>
struct RecordFields<Game::ShaderScale> : ShaderEntryFields<Game::ShaderScale> {};
template <>
struct RecordFields<Game::EasyShaderData> {
  static constexpr auto members = std::tuple{RecordMember{"colors", &Game::EasyShaderData::colors},
                                             RecordMember{"floats", &Game::EasyShaderData::floats},
                                             RecordMember{"offsets", &Game::EasyShaderData::offsets},
                                             RecordMember{"scales", &Game::EasyShaderData::scales}};
};

}  // namespace Engine

namespace Game {
namespace {

// What a scene sets; the lights, renderers and the quality component are found on the
// objects when the lerps start (or wake).
const bool g_registered = [] {
  Engine::ComponentRegistry::Register<DayAndNight>("Game.DayAndNight")
      .Field("speed", &DayAndNight::speed)
      .Field("changeCurve", &DayAndNight::changeCurve);
  Engine::ComponentRegistry::Register<EasyActiveLerp>("Game.EasyActiveLerp")
      .Field("dayShow", &EasyActiveLerp::dayShow)
      .Field("nightShow", &EasyActiveLerp::nightShow);
  Engine::ComponentRegistry::Register<EasyLightLerp>("Game.EasyLightLerp")
      .Field("lerpColor", &EasyLightLerp::lerpColor)
      .Field("dayColor", &EasyLightLerp::dayColor)
      .Field("nightColor", &EasyLightLerp::nightColor)
      .Field("lerpIntensity", &EasyLightLerp::lerpIntensity)
      .Field("dayIntensity", &EasyLightLerp::dayIntensity)
      .Field("nightIntensity", &EasyLightLerp::nightIntensity)
      .Field("lerpStrength", &EasyLightLerp::lerpStrength)
      .Field("dayStrength", &EasyLightLerp::dayStrength)
      .Field("nightStrength", &EasyLightLerp::nightStrength);
  Engine::ComponentRegistry::Register<EasyAdditionLightLerp>("Game.EasyAdditionLightLerp")
      .Field("lerpColor", &EasyAdditionLightLerp::lerpColor)
      .Field("dayColor", &EasyAdditionLightLerp::dayColor)
      .Field("nightColor", &EasyAdditionLightLerp::nightColor)
      .Field("lerpIntensity", &EasyAdditionLightLerp::lerpIntensity)
      .Field("dayIntensity", &EasyAdditionLightLerp::dayIntensity)
      .Field("nightIntensity", &EasyAdditionLightLerp::nightIntensity);
  Engine::ComponentRegistry::Register<EasyShaderLerp>("Game.EasyShaderLerp")
      .Field("shaderData", &EasyShaderLerp::shaderData)
      .Field("material", &EasyShaderLerp::material);
  // The value itself carries nothing; computing it once is what runs the registrations.
  return true;
}();

float Clamp01(float f) { return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
float LerpClamped(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
glm::vec2 LerpClamped(const glm::vec2& a, const glm::vec2& b, float t) { return a + (b - a) * Clamp01(t); }
Engine::Color LerpClamped(const Engine::Color& a, const Engine::Color& b, float t) {
  return Engine::Color::Lerp(a, b, t);
}

constexpr float kHalfCycleUnitMs = 1800000.0f;  // 30 minutes

}  // namespace

void DayAndNight::RegisterComponentTypes() { (void)g_registered; }

DayAndNight::DayAndNight() {
  (void)g_registered;
  SetName("DayAndNight");
}

EasyLerpBase::EasyLerpBase() { (void)g_registered; }

// time and offset are not copied: they are work values that the next Evaluate with a positive
// speed fills in again.
DayAndNight::DayAndNight(const DayAndNight& other)
    : ComponentSingleton<DayAndNight>(other),
      speed(other.speed),
      t(other.t),
      changeCurve(other.changeCurve) {}

void DayAndNight::Evaluate(int hour, int minute, int second, int millisecond) {
  // A half cycle of no length has no phase (the division below would give NaN).
  if (!(speed > 0.0f)) return;
  // The sum is formed in int, where a whole day of 86,400,000 ms fits. As a float, late hours are
  // rounded to steps of a few milliseconds.
  const float ms = static_cast<float>((hour * 3600 + minute * 60 + second) * 1000 + millisecond);
  const float half = speed * kHalfCycleUnitMs;
  offset = half;
  const float n = std::floor(ms / half);
  // Counting half cycles from midnight, even ones fall and odd ones rise. With speed 1 a half is
  // 1,800,000 ms: at 00:10 n is 0 and the phase is 1,200,000 / 1,800,000, about 0.67; at 00:45 n
  // is 1, time is 900,000 and the phase is 0.5. A day then holds 48 halves, so the last rise ends
  // near 1, where midnight starts.
  const bool rising = std::fmod(n, 2.0f) != 0.0f;
  time = ms - half * n;
  const float phase = rising ? time / half : (half * (n + 1.0f) - ms) / half;
  t = changeCurve.Evaluate(phase);
}

void DayAndNight::Update() {
  const Engine::LocalDateTime now = Engine::WallClock::Now();
  Evaluate(now.hour, now.minute, now.second, now.millisecond);
}

void EasyLerpBase::Update() {
  const DayAndNight* dayAndNight = DayAndNight::Singleton();
  if (!dayAndNight) return;
  const float t = dayAndNight->LerpT();
  // changed means that the value in oldT has been written. It starts false, so a first factor of
  // 0, equal to the initial oldT, is still written; the next frame with the same factor returns
  // early. Without a DayAndNight neither field moves, and the first write waits until one exists.
  if (t != oldT)
    changed = false;
  else if (changed)
    return;
  Lerp(t);
  changed = true;
  oldT = t;
}

void EasyActiveLerp::activeAll(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
  for (const auto& ref : objects)
    if (Engine::GameObject* go = ref.Get()) go->SetActive(active);
}

// Hides both groups until the first Lerp decides, so they stay hidden while no DayAndNight exists.
void EasyActiveLerp::Start() {
  activeAll(dayShow, false);
  activeAll(nightShow, false);
}

void EasyActiveLerp::Update() {
  if (dayShow.empty() && nightShow.empty()) return;
  EasyLerpBase::Update();
}

void EasyActiveLerp::Lerp(float t) {
  // The comparisons are exact: a group shows only at the very end of the range, and at a factor
  // such as 0.5 both are hidden. An object in both lists follows the night list, which is applied
  // last.
  activeAll(dayShow, t == 0.0f);
  activeAll(nightShow, t == 1.0f);
}

void EasyLightLerp::Start() {
  light = GetComponent<Engine::Light>();
  // Looked up once; without a tagged object quality stays unset and Lerp skips the strength.
  if (Engine::GameObject* tagged = Engine::GameObject::FindWithTag("Quality"))
    quality = tagged->GetComponent<Orlith::Quality>();
}

void EasyLightLerp::Lerp(float t) {
  if (Engine::Light* l = light.Get()) {
    if (lerpColor) l->SetColor(LerpClamped(dayColor, nightColor, t));
    if (lerpIntensity) l->SetIntensity(LerpClamped(dayIntensity, nightIntensity, t));
  }
  // Kept outside the light check, so the strength is blended even on an object that has no light.
  if (lerpStrength)
    if (Orlith::Quality* q = quality.Get()) q->SetStrength(LerpClamped(dayStrength, nightStrength, t));
}

void EasyAdditionLightLerp::Start() { additionLight = GetComponent<Orlith::AdditionLight>(); }

void EasyAdditionLightLerp::Lerp(float t) {
  Orlith::AdditionLight* l = additionLight.Get();
  if (!l) return;
  if (lerpColor) l->SetColor(LerpClamped(dayColor, nightColor, t));
  if (lerpIntensity) l->SetIntensity(LerpClamped(dayIntensity, nightIntensity, t));
}

// Defined here rather than in the header because the LerpClamped overloads are local to this file.
// Other files can link only against the instantiations below, so a new value type needs a line
// there and an overload above.
template <class V>
V ShaderValueLerp<V>::Lerp(float t) const {
  return LerpClamped(dayValue, nightValue, t);
}
template struct ShaderValueLerp<Engine::Color>;
template struct ShaderValueLerp<float>;
template struct ShaderValueLerp<glm::vec2>;

void EasyShaderLerp::Awake() {
  renderer = GetComponent<Engine::Renderer>();
  if (material) return;
  // A mesh renderer keeps its materials in a list of its own.
  if (auto* meshRenderer = dynamic_cast<Engine::MeshRenderer*>(renderer.Get()))
    material = meshRenderer->sharedMaterial();
  else if (Engine::Renderer* r = renderer.Get(); r && !r->sharedMaterials().empty())
    material = r->sharedMaterials().front();
}

void EasyShaderLerp::LerpColor(Engine::Material& m, const std::string& propName, const Engine::Color& value) {
  m.SetColor(propName, value);
}
void EasyShaderLerp::LerpFloat(Engine::Material& m, const std::string& propName, float value) {
  m.SetFloat(propName, value);
}
void EasyShaderLerp::LerpOffset(Engine::Material& m, const std::string& propName, const glm::vec2& value) {
  m.SetTextureOffset(propName, value);
}
void EasyShaderLerp::LerpScale(Engine::Material& m, const std::string& propName, const glm::vec2& value) {
  m.SetTextureScale(propName, value);
}

// Leaves changed and oldT alone, so the blended values come back only when the factor next
// changes.
void EasyShaderLerp::OnRestore() { Write(0.0f); }
void EasyShaderLerp::Lerp(float t) { Write(t); }

void EasyShaderLerp::Write(float t) {
  Engine::Material* m = material.get();
  if (!m) return;
  // If two entries of one kind name the same property, the later one wins.
  for (const auto& e : shaderData.colors) LerpColor(*m, e.propName, e.Lerp(t));
  for (const auto& e : shaderData.floats) LerpFloat(*m, e.propName, e.Lerp(t));
  for (const auto& e : shaderData.offsets) LerpOffset(*m, e.propName, e.Lerp(t));
  for (const auto& e : shaderData.scales) LerpScale(*m, e.propName, e.Lerp(t));
}

// The types are named when this file's statics are made; calling this keeps the file
// linked wherever the library's entry is, so the names are there before any level loads.
void RegisterDayAndNightTypes() { (void)g_registered; }

}  // namespace Game
