#pragma once
// Lights as the system reads and sets them: type, colour, intensity, culling mask and
// shadow strength; the direction is the transform's forward axis and "active" is the
// component's enabled flag on an active object. RenderSettings keeps the scene's
// environment: ambient mode, intensity and colours, the reflection cube map and fog
// (World::Reset restores the defaults). Main thread only.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

class Light : public Component {
 public:
  // Registers "Light" by name, with its settings as template fields.
  static void RegisterComponentType();
  // Every enabled light on an active object, in creation order.
  static std::vector<Light*> AllLights();

  LightType type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i; }
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int m) { cullingMask_ = m; }
  float shadowStrength() const { return shadowStrength_; }
  void SetShadowStrength(float s) { shadowStrength_ = s; }
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows s) { shadows_ = s; }
  float range() const { return range_; }
  void SetRange(float r) { range_ = r; }

 private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::White();
  float intensity_ = 1.0f;
  int cullingMask_ = -1;
  float shadowStrength_ = 1.0f;
  LightShadows shadows_ = LightShadows::None;
  float range_ = 10.0f;
};

class RenderSettings {
 public:
  static Color ambientLight();
  static void SetAmbientLight(const Color& c);
  static AmbientMode ambientMode();
  static void SetAmbientMode(AmbientMode m);
  static float ambientIntensity();
  static void SetAmbientIntensity(float i);
  static Color ambientSkyColor();
  static void SetAmbientSkyColor(const Color& c);
  static Color ambientEquatorColor();
  static void SetAmbientEquatorColor(const Color& c);
  static Color ambientGroundColor();
  static void SetAmbientGroundColor(const Color& c);
  // The reflection cube map (any texture object); null: the skybox's own.
  static Object* customReflection();
  static void SetCustomReflection(Object* cubemap);
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(const Color& c);
  static float fogDensity();
  static void SetFogDensity(float d);
  // The scene's main light, when a level names one (else null).
  static Light* sun();
  static void SetSun(Light* light);
};

}  // namespace Engine
