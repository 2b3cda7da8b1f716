/*
 * Runs a camera shake from a pooled noise asset. StartNoise registers the asset by name, and the
 * load callback puts its profile on the camera's noise stage; for a positive duration it also
 * starts a coroutine that later zeroes the gain and unregisters the asset. NoiseSwitch picks the
 * asset name by index and takes the camera from an installable source.
 */
#include "shell/camera/CameraNoise.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/pools/ResourcePool.h"
#include "framework/schedule/Scheduler.h"

namespace Game {
namespace {

using NoisePool = ResourcePool<NoiseAsset>;

// Waits out the shake, then stills the camera's noise stage and lets the asset go.
Engine::Routine StopNoiseAfter(Engine::Ref<Engine::Camera> camera, std::string name, float seconds) {
  co_await Engine::WaitForSeconds{seconds};
  // The camera may have gone during the wait; the null check in NoiseStage then makes this a
  // no-op, and the asset is still unregistered below.
  VirtualCameraExtensions::SetAmplitudeGain(camera.Get(), 0.0f);
  NoisePool::Instance().Unregister(name);
}

}  // namespace

Engine::CameraNoise* VirtualCameraExtensions::NoiseStage(Engine::Camera* camera) {
  if (Engine::IsNull(camera)) return nullptr;
  return camera->gameObject()->GetComponent<Engine::CameraNoise>();
}

void VirtualCameraExtensions::SetNoiseProfile(Engine::Camera* camera, Engine::NoiseSettings* profile) {
  if (Engine::CameraNoise* noise = NoiseStage(camera)) noise->SetNoiseProfile(profile);
}

void VirtualCameraExtensions::SetAmplitudeGain(Engine::Camera* camera, float gain) {
  if (Engine::CameraNoise* noise = NoiseStage(camera)) noise->SetAmplitudeGain(gain);
}

void VirtualCameraExtensions::SetFrequencyGain(Engine::Camera* camera, float gain) {
  if (Engine::CameraNoise* noise = NoiseStage(camera)) noise->SetFrequencyGain(gain);
}

void VirtualCameraExtensions::StartNoise(Engine::Camera* camera, const std::string& noiseAssetName) {
  if (Engine::IsNull(camera)) return;
  if (!NoiseStage(camera)) camera->gameObject()->AddComponent<Engine::CameraNoise>();
  Engine::Ref<Engine::Camera> cam(camera);
  // The callback holds a Ref, not the raw pointer, because the camera can be destroyed before the
  // asset arrives.
  NoisePool::Instance().Register(noiseAssetName, [cam, noiseAssetName](NoiseAsset* asset) {
    // A failed load, or a camera gone while it loaded, leaves nothing to shake: the
    // registration goes at once.
    Engine::CameraNoise* noise = NoiseStage(cam.Get());
    if (!asset || !noise) {
      NoisePool::Instance().Unregister(noiseAssetName);
      return;
    }
    noise->SetNoiseProfile(asset->noiseProfile.Get());
    // Without a positive duration the gain stays as it was and the registration is kept, since no
    // coroutine will give it back.
    if (asset->duration <= 0.0f) return;
    noise->SetAmplitudeGain(1.0f);
    Velmora::Scheduler::RunCoroutine(StopNoiseAfter(cam, noiseAssetName, asset->duration));
  });
}

void VirtualCameraExtensions::StartNoise(Engine::Camera*, const std::string&, float) {}

// Returned by mutable reference so that the provider can assign itself; the static starts out
// empty.
std::function<Engine::Camera*()>& NoiseSwitch::VirtualCameraSource() {
  static std::function<Engine::Camera*()> source;
  return source;
}

void NoiseSwitch::Switch(int index) {
  // With three assets, 1 to 3 pass and 3 reads element 2. Checking before the cast matters, as 0 -
  // 1 in size_t would wrap to a huge index.
  if (index < 1 || index > static_cast<int>(noiseAssets.size())) {
    Engine::Debug::LogError("NoiseSwitch.Switch: index " + std::to_string(index) + " is outside 1.." +
                            std::to_string(noiseAssets.size()) + " on '" + gameObject()->Name() + "'");
    return;
  }
  auto& source = VirtualCameraSource();
  // Calling an empty std::function would throw, hence the test.
  Engine::Camera* camera = source ? source() : nullptr;
  if (!camera) return;
  VirtualCameraExtensions::StartNoise(camera, noiseAssets[static_cast<std::size_t>(index) - 1]);
}

}  // namespace Game
