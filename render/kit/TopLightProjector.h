#pragma once
// The top light: a light projected straight down around a tracked object (normally
// the player), as a square orthographic projection whose matrix, intensity and power
// are global shader values for the kit's shaders. One hidden projector object lives
// per process (made on first use, again after it was destroyed, kept across scene
// loads); the quality tier enables it and sets its range, intensity and power.
// The matrix is published only when the tracked object moved or the range or the
// enabled state changed; disabled, the matrix is the identity. Main thread only.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Orlith {

class TopLightProjector : public Engine::MonoBehaviour {
 public:
  static constexpr const char* kObjectName = "P_TopLightProjector";

  // The projector, made when there is none.
  static TopLightProjector* Instance();

  // The object whose position the projector follows (null: none, nothing published).
  static void SetPosTracking(Engine::GameObject* target);
  static void SetEnable(bool enable);
  // The side of the projected square in world units. A range of 0 or less would
  // publish an infinite matrix: it is ignored, with a warning the first time.
  static void SetRange(float range);
  static void SetIntensity(float intensity);
  static void SetPower(float power);

  float Range() const { return range_; }
  Engine::GameObject* Tracked() const { return tracked_.Get(); }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  friend void RegisterKitComponentTypes();
  float range_ = 15.0f;
  void Publish();

  Engine::Ref<Engine::GameObject> tracked_;
  Engine::Ref<Engine::Transform> tracedTransform_;
  Engine::Ref<Engine::Transform> own_;
  bool transformDirty_ = true;
  bool rangeWarned_ = false;
};

}  // namespace Orlith
