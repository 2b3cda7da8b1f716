#pragma once
// Camera shake through the virtual camera's noise stage. A noise asset names a noise
// profile and how long the shake lasts; StartNoise loads it through the noise-asset
// pool, puts its profile on the camera's noise stage and, for a positive duration,
// shakes at gain 1 for that long and then stops (gain 0) and releases the asset.
// NoiseSwitch starts the noise of one of its assets on the battle's current virtual
// camera, which the skill manager's callback hands over (the skill manager installs
// itself as the camera source, so the scene layer does not depend on the battle one).
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/vcam/VirtualCamera.h"

namespace Game {

// Stored as "noise/{name}.asset" (lower-cased name).
class NoiseAsset final : public Engine::ScriptableObject {
 public:
  using Engine::ScriptableObject::ScriptableObject;
  Engine::Ref<Engine::NoiseSettings> noiseProfile;
  float duration = 0.0f;  // seconds; 0 or less: the shake does not stop by itself
};

class VirtualCameraExtensions {
 public:
  // Each sets that value on the camera's noise stage; a camera without one is left alone.
  static void SetNoiseProfile(Engine::Camera* camera, Engine::NoiseSettings* profile);
  static void SetAmplitudeGain(Engine::Camera* camera, float gain);
  static void SetFrequencyGain(Engine::Camera* camera, float gain);
  // Gives the camera a noise stage when it has none and starts the named asset's noise.
  static void StartNoise(Engine::Camera* camera, const std::string& noiseAssetName);
  // Kept for the scripts that call it: does nothing.
  static void StartNoise(Engine::Camera* camera, const std::string& profileName, float time);
  // The camera's noise stage, or null.
  static Engine::CameraNoise* NoiseStage(Engine::Camera* camera);
};

class NoiseSwitch final : public Engine::MonoBehaviour {
 public:
  std::vector<std::string> noiseAssets;

  // `index` counts from 1. An index outside 1..noiseAssets.size() is refused with an
  // error naming it and the object; without a current virtual camera nothing happens.
  void Switch(int index);

  // Where the current virtual camera comes from; empty gives none.
  static std::function<Engine::Camera*()>& VirtualCameraSource();
};

}  // namespace Game
