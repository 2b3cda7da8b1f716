#pragma once
// The character part of a quality tier (see Quality.h): the character reflection cube
// map. Main thread only.

#include "engine/assets/DataAssets.h"
#include "framework/pools/UnreferenceAssetsField.h"
#include "render/kit/SettingsDirtyMark.h"

namespace Orlith {

// The character part of a tier: the character cube map.
class QualityCharacter : public Engine::ScriptableObject {
 public:
  // The layer of characters: renderers on it take the character cube map.
  static constexpr int QualityObjLayer = 9;

  QualityCharacter() : ScriptableObject("QualityCharacter") {}

  void SetEnableReflectionCubemap(bool v) { dirty_.Store(enableReflectionCubemap, v); }
  UnreferenceCubmapField& ReflectionCubemap() { return reflectionCubemap; }
  // Edited in place, as for the scene part.
  void SetReflectionCubemap(const UnreferenceCubmapField&) { dirty_.Mark(); }
  bool IsDirty() const { return dirty_.IsSet(); }
  void CleanDirty() { dirty_.Clear(); }

  bool enableReflectionCubemap = false;
  UnreferenceCubmapField reflectionCubemap;

 private:
  SettingsDirtyMark dirty_;
};

}  // namespace Orlith
