#pragma once
// The stand-in for the engine's virtual-camera package, as far as the game uses it: a
// noise stage on a camera's object (the shake a noise profile drives, scaled by its
// amplitude and frequency gains), the free-look rig with its follow target, a plain
// virtual camera that follows and looks at its targets, and the package's one global
// axis-input source that every rig reads its input axes through. Only the plain virtual
// camera moves its object; of the others tests observe the values the game writes.
// Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

// A noise profile asset: how strongly and how fast the shake moves at gain 1.
class NoiseSettings final : public Object {
 public:
  using Object::Object;
  float amplitude = 1.0f;
  float frequency = 1.0f;

 private:
  void DestroyNow() override {}
};

// The noise stage of a virtual camera.
class CameraNoise final : public MonoBehaviour {
 public:
  // Registers "CameraNoise" with its profile and gains as template fields.
  static void RegisterComponentType();

  NoiseSettings* NoiseProfile() const { return profile_.Get(); }
  void SetNoiseProfile(NoiseSettings* profile) { profile_ = Ref<NoiseSettings>(profile); }
  float AmplitudeGain() const { return amplitudeGain_; }
  void SetAmplitudeGain(float g) { amplitudeGain_ = g; }
  float FrequencyGain() const { return frequencyGain_; }
  void SetFrequencyGain(float g) { frequencyGain_ = g; }

 private:
  Ref<NoiseSettings> profile_;
  float amplitudeGain_ = 1.0f;
  float frequencyGain_ = 1.0f;
};

// A free-look rig: it orbits and zooms around its follow target.
class FreeLookCamera final : public MonoBehaviour {
 public:
  // Registers "FreeLookCamera" with its follow target as a template field.
  static void RegisterComponentType();

  Transform* Follow() const { return follow_.Get(); }
  void SetFollow(Transform* t) { follow_ = Ref<Transform>(t); }

 private:
  Ref<Transform> follow_;
};

// A virtual camera: after all updates of each frame it moves its object to its follow
// target plus `followOffset` (world space) and turns it to face its look-at target. A
// missing or destroyed target is skipped.
class VirtualCamera final : public MonoBehaviour {
 public:
  // Registers "VirtualCamera", with its targets and `followOffset` as template fields.
  static void RegisterComponentType();

  Transform* Follow() const { return follow_.Get(); }
  void SetFollow(Transform* t) { follow_ = Ref<Transform>(t); }
  Transform* LookAt() const { return lookAt_.Get(); }
  void SetLookAt(Transform* t) { lookAt_ = Ref<Transform>(t); }

  // The virtual camera of `scene`: its first active and enabled one in hierarchy order,
  // or null.
  static VirtualCamera* OfScene(const Scene* scene);

  void LateUpdate() override;

  const Vector3& followOffset() const { return followOffset_; }
  void SetFollowOffset(const Vector3& offset) { followOffset_ = offset; }

 private:
  Vector3 followOffset_{0, 0, 0};
  Ref<Transform> follow_;
  Ref<Transform> lookAt_;
};

// The package's global axis-input source. Unset, the rigs read Engine::Input's axes.
// A world reset unsets it.
class CameraInput {
 public:
  using AxisSource = std::function<float(const std::string& axisName)>;
  static void SetInputAxisSource(AxisSource source);
  static bool HasInputAxisSource();
  // What a rig reads for an axis: the installed source, else the engine's axis.
  static float GetInputAxis(std::string_view axisName);
};

}  // namespace Engine
