#pragma once
// The scene part of a quality tier (see Quality.h): the scene reflection cube map and
// the top light. Main thread only.

#include "engine/assets/DataAssets.h"
#include "framework/pools/UnreferenceAssetsField.h"
#include "render/kit/SettingsDirtyMark.h"

namespace Orlith {

// The scene part of a tier: the scene cube map and the top light.
class QualityScene : public Engine::ScriptableObject {
 public:
  // The layer of scene objects: renderers on it take the scene cube map.
  static constexpr int QualityObjLayer = 8;

  QualityScene() : ScriptableObject("QualityScene") {}

  void SetEnableReflectionCubemap(bool v) { dirty_.Store(enableReflectionCubemap, v); }
  UnreferenceCubmapField& ReflectionCubemap() { return reflectionCubemap; }
  // The field is edited in place: assigning only marks the configuration changed.
  void SetReflectionCubemap(const UnreferenceCubmapField&) { dirty_.Mark(); }
  void SetEnableTopLight(bool v) { dirty_.Store(enableTopLight, v); }
  void SetTopLightRange(float v) { dirty_.Store(topLightRange, v); }
  void SetTopLightIntensity(float v) { dirty_.Store(topLightIntensity, v); }
  void SetTopLightPower(float v) { dirty_.Store(topLightPower, v); }
  bool IsDirty() const { return dirty_.IsSet(); }
  void CleanDirty() { dirty_.Clear(); }

  bool enableReflectionCubemap = false;
  UnreferenceCubmapField reflectionCubemap;
  bool enableTopLight = false;
  float topLightRange = 0.0f;
  float topLightIntensity = 0.5f;
  float topLightPower = 1.0f;

 private:
  SettingsDirtyMark dirty_;
};

}  // namespace Orlith
