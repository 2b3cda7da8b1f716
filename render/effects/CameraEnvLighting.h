#pragma once
// One camera's own environment lighting: just before its camera renders it saves the
// scene-wide ambient mode, intensity and colours, reflection cube map and fog switch and
// puts its own in place; right after the render it puts the saved values back, so other
// cameras keep the scene's. Fog colour, density and distances are left alone.
// CameraExtensions saves a camera's target texture as a PNG file. Main thread only.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"

namespace Velmora {

class CameraEnvLighting : public Engine::MonoBehaviour, public Engine::CameraRenderHooks {
 public:
  // Registers "Velmora.CameraEnvLighting" with the eight fields a scene sets.
  static void RegisterComponentType();

  Engine::AmbientMode AmbientMode() const { return ambientMode_; }
  void SetAmbientMode(Engine::AmbientMode m) { ambientMode_ = m; }
  float AmbientIntensity() const { return ambientIntensity_; }
  void SetAmbientIntensity(float i) { ambientIntensity_ = i; }
  const Engine::Color& AmbientLight() const { return ambientLight_; }
  void SetAmbientLight(const Engine::Color& c) { ambientLight_ = c; }
  const Engine::Color& AmbientSkyColor() const { return ambientSkyColor_; }
  void SetAmbientSkyColor(const Engine::Color& c) { ambientSkyColor_ = c; }
  const Engine::Color& AmbientEquatorColor() const { return ambientEquatorColor_; }
  void SetAmbientEquatorColor(const Engine::Color& c) { ambientEquatorColor_ = c; }
  const Engine::Color& AmbientGroundColor() const { return ambientGroundColor_; }
  void SetAmbientGroundColor(const Engine::Color& c) { ambientGroundColor_ = c; }
  Engine::Object* CustomReflection() const { return customReflection_.Get(); }
  void SetCustomReflection(Engine::Object* cubemap) {
    customReflection_ = Engine::Ref<Engine::Object>(cubemap);
  }
  bool Fog() const { return fog_; }
  void SetFog(bool f) { fog_ = f; }

  void OnPreRender() override;
  void OnPostRender() override;

 private:
  struct Values {
    Engine::AmbientMode mode = Engine::AmbientMode::Skybox;
    float intensity = 1.0f;
    Engine::Color light, sky, equator, ground;
    Engine::Ref<Engine::Object> reflection;
    bool fog = false;
  };
  Engine::AmbientMode ambientMode_ = Engine::AmbientMode::Skybox;
  float ambientIntensity_ = 1.0f;
  Engine::Color ambientLight_;
  Engine::Color ambientSkyColor_;
  Engine::Color ambientEquatorColor_;
  Engine::Color ambientGroundColor_;
  Engine::Ref<Engine::Object> customReflection_;
  bool fog_ = false;
  Values saved_;
};

class CameraExtensions {
 public:
  // True when the file was written; false without a target texture (no file), for a
  // refused name, and (with an error line) when encoding or writing fails.
  static bool SaveRenderTextureAsPNG(const Engine::Camera& camera, const std::string& fileName);
};

}  // namespace Velmora
