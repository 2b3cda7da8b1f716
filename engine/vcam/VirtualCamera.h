#pragma once
// The stand-in for the engine's virtual-camera package, as far as the game uses it: a
// noise stage on a camera's object (the shake a noise profile drives, scaled by its
// amplitude and frequency gains), the free-look rig with its follow target, a plain
// virtual camera that follows and looks at its targets, and the package's one global
// axis-input source that every rig reads its input axes through. Only the plain virtual
// camera moves its object; of the others tests observe the values the game writes.
//
// A virtual camera keeps its stages (noise, ...) on a child object, its pipeline; a
// free-look rig keeps three child virtual cameras, its rigs. Both are made and destroyed
// by default as plain child objects, or through the package's global overrides, which an
// editor or a script sets to make and destroy them its own way. Main thread only.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class GameObject;
class Scene;
class VirtualCamera;

// A noise profile asset: how strongly and how fast the shake moves at gain 1.
class NoiseSettings final : public Object {
 public:
  using Object::Object;
  float amplitude = 1.0f;
  float frequency = 1.0f;

 private:
  void DestroyNow() override {}
};

// A stage of a virtual camera's pipeline.
class VirtualCameraComponent : public MonoBehaviour {
 public:
  // A stage of the same kind and settings on `target`'s object (a pipeline made by
  // default copies the stages it is given this way).
  virtual VirtualCameraComponent* CopyTo(GameObject* target) const = 0;
};

// The noise stage of a virtual camera.
class CameraNoise final : public VirtualCameraComponent {
 public:
  // Registers "CameraNoise" with its profile and gains as template fields.
  static void RegisterComponentType();

  NoiseSettings* NoiseProfile() const { return profile_.Get(); }
  void SetNoiseProfile(NoiseSettings* profile) { profile_ = Ref<NoiseSettings>(profile); }
  float AmplitudeGain() const { return amplitudeGain_; }
  void SetAmplitudeGain(float g) { amplitudeGain_ = g; }
  float FrequencyGain() const { return frequencyGain_; }
  void SetFrequencyGain(float g) { frequencyGain_ = g; }

  VirtualCameraComponent* CopyTo(GameObject* target) const override;

 private:
  Ref<NoiseSettings> profile_;
  float amplitudeGain_ = 1.0f;
  float frequencyGain_ = 1.0f;
};

// A free-look rig: it orbits and zooms around its follow target, through three child
// virtual cameras (top, middle and bottom rig) that follow and look at that target.
class FreeLookCamera final : public MonoBehaviour {
 public:
  // Makes one rig: (the free-look camera, the rig's name, the rig to copy or null) → the
  // new rig's virtual camera.
  using CreateRigOverride =
      Delegate<"Engine.FreeLookCamera.CreateRigOverride",
               VirtualCamera*(FreeLookCamera* vcam, std::string name, VirtualCamera* copyFrom)>;
  // Destroys one rig's object.
  using DestroyRigOverride = Delegate<"Engine.FreeLookCamera.DestroyRigOverride", void(GameObject* rig)>;
  // Unset, rigs are made as child objects and destroyed with Object::Destroy. A world
  // reset unsets both.
  static CreateRigOverride createRigOverride;
  static DestroyRigOverride destroyRigOverride;

  static constexpr std::array<const char*, 3> kRigNames{"TopRig", "MiddleRig", "BottomRig"};

  // Registers "FreeLookCamera" with its follow target as a template field.
  static void RegisterComponentType();

  Transform* Follow() const { return follow_.Get(); }
  // Also the follow and look-at target of the rigs.
  void SetFollow(Transform* t);

  // Makes the three rigs afresh: each new rig copies the rig it replaces (none the first
  // time), which is then destroyed. A rig the override does not make stays missing.
  void CreateRigs();
  // Destroys every live rig.
  void DestroyRigs();
  // Rig 0 (top) to 2 (bottom); null when missing or out of range.
  VirtualCamera* GetRig(int i) const;

  void OnDestroy() override;

 private:
  void DestroyRig(VirtualCamera* rig);
  Ref<Transform> follow_;
  std::array<Ref<VirtualCamera>, 3> rigs_;
};

// A virtual camera: after all updates of each frame it moves its object to its follow
// target plus `followOffset` (world space) and turns it to face its look-at target. A
// missing or destroyed target is skipped.
class VirtualCamera final : public MonoBehaviour {
 public:
  // Makes the pipeline object: (the virtual camera, the object's name, the stages to
  // copy) → the new object's transform.
  using CreatePipelineOverride = Delegate<"Engine.VirtualCamera.CreatePipelineOverride",
                                          Transform*(VirtualCamera* vcam, std::string name,
                                                     std::vector<VirtualCameraComponent*> copyFrom)>;
  // Destroys the pipeline object.
  using DestroyPipelineOverride =
      Delegate<"Engine.VirtualCamera.DestroyPipelineOverride", void(GameObject* pipeline)>;
  // Unset, the pipeline is made as a child object holding copies of the stages and is
  // destroyed with Object::Destroy. A world reset unsets both.
  static CreatePipelineOverride createPipelineOverride;
  static DestroyPipelineOverride destroyPipelineOverride;

  static constexpr const char* kPipelineName = "cm";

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

  // Replaces the pipeline (the old one is destroyed first) with a new one made from
  // `copyFrom`; returns the new pipeline's transform, null when the override made none.
  Transform* CreatePipeline(const std::vector<VirtualCameraComponent*>& copyFrom);
  // Destroys the pipeline, when there is one.
  void DestroyPipeline();
  Transform* Pipeline() const { return pipeline_.Get(); }
  // The stages on the pipeline object, in component order.
  std::vector<VirtualCameraComponent*> ComponentPipeline() const;

 private:
  Ref<Transform> pipeline_;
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
