#include "engine/render/Light.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct Settings {
  Color ambient{0.212f, 0.227f, 0.259f, 1.0f};
  Ref<Light> sun;
};

Settings& TheSettings() {
  static Settings* s = [] {
    auto* p = new Settings();  // lives for the process; Reset restores the defaults
    World::AddResetHook([p] { *p = Settings{}; });
    return p;
  }();
  return *s;
}

}  // namespace

void Light::RegisterComponentType() {
  ComponentRegistry::Register<Light>("Light")
      .Field("type", &Light::type_)
      .Field("intensity", &Light::intensity_)
      .Field("cullingMask", &Light::cullingMask_)
      .Field("shadowStrength", &Light::shadowStrength_)
      .Field("range", &Light::range_);
}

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

}  // namespace Engine
