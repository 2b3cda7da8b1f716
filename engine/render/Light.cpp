/*
 * Stores the scene's environment settings, describes lights to the component registry and collects
 * the active ones. All RenderSettings accessors read and write one settings object, created on
 * first use and put back to its defaults by World's reset hook. Setters store values as given,
 * without clamping, and setting one value never adjusts another.
 */
#include "engine/render/Light.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// The member initializers are the defaults that a reset brings back, so a new setting needs its
// starting value here.
struct Settings {
  Color ambient{0.212f, 0.227f, 0.259f, 1.0f};
  Ref<Light> sun;
  AmbientMode mode = AmbientMode::Skybox;
  float intensity = 1.0f;
  Color sky{0.212f, 0.227f, 0.259f, 1.0f};
  Color equator{0.114f, 0.125f, 0.133f, 1.0f};
  Color ground{0.047f, 0.043f, 0.035f, 1.0f};
  Ref<Object> reflection;
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
};

Settings& TheSettings() {
  static Settings* s = [] {
    auto* p = new Settings();  // lives for the process; Reset restores the defaults
    // The reset assigns into the same object, so the static pointer stays valid.
    World::AddResetHook([p] { *p = Settings{}; });
    return p;
  }();
  return *s;
}

}  // namespace

void Light::RegisterComponentType() {
  // The quoted names are the registered field names, independent of the members: renaming a member
  // does not require changing them.
  ComponentRegistry::Register<Light>("Light")
      .Field("type", &Light::type_)
      .Field("color", &Light::color_)
      .Field("intensity", &Light::intensity_)
      .Field("cullingMask", &Light::cullingMask_)
      .Field("shadowStrength", &Light::shadowStrength_)
      .Field("range", &Light::range_);
}

// Builds a new list by walking the scene on each call, so callers that need it repeatedly should
// keep the result for the moment. Inactive objects are skipped before their components are looked
// up.
std::vector<Light*> Light::AllLights() {
  std::vector<Light*> out;
  World::ForEachGameObject([&](GameObject* go) {
    if (!go->ActiveInHierarchy()) return;
    for (Light* l : go->GetComponents<Light>())
      if (l->IsActiveAndEnabled()) out.push_back(l);
  });
  return out;
}

Color RenderSettings::ambientLight() { return TheSettings().ambient; }
void RenderSettings::SetAmbientLight(const Color& c) { TheSettings().ambient = c; }
Light* RenderSettings::sun() { return TheSettings().sun.Get(); }
void RenderSettings::SetSun(Light* light) { TheSettings().sun = Ref<Light>(light); }
AmbientMode RenderSettings::ambientMode() { return TheSettings().mode; }
// Changing the mode leaves the flat, sky, equator and ground colours as they were.
void RenderSettings::SetAmbientMode(AmbientMode m) { TheSettings().mode = m; }
float RenderSettings::ambientIntensity() { return TheSettings().intensity; }
void RenderSettings::SetAmbientIntensity(float i) { TheSettings().intensity = i; }
Color RenderSettings::ambientSkyColor() { return TheSettings().sky; }
void RenderSettings::SetAmbientSkyColor(const Color& c) { TheSettings().sky = c; }
Color RenderSettings::ambientEquatorColor() { return TheSettings().equator; }
void RenderSettings::SetAmbientEquatorColor(const Color& c) { TheSettings().equator = c; }
Color RenderSettings::ambientGroundColor() { return TheSettings().ground; }
void RenderSettings::SetAmbientGroundColor(const Color& c) { TheSettings().ground = c; }
Object* RenderSettings::customReflection() { return TheSettings().reflection.Get(); }
void RenderSettings::SetCustomReflection(Object* cubemap) { TheSettings().reflection = Ref<Object>(cubemap); }
bool RenderSettings::fog() { return TheSettings().fog; }
// Switching fog off keeps its colour and density for when it is switched on again.
void RenderSettings::SetFog(bool on) { TheSettings().fog = on; }
Color RenderSettings::fogColor() { return TheSettings().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { TheSettings().fogColor = c; }
float RenderSettings::fogDensity() { return TheSettings().fogDensity; }
void RenderSettings::SetFogDensity(float d) { TheSettings().fogDensity = d; }

}  // namespace Engine
