#pragma once
// An orbiting preview camera: while the secondary mouse button is held, "Mouse X"
// turns the virtual camera about the world up axis and "Mouse Y" tilts it about its
// own right axis, both around the centre object. Locked, the tilt stays within 10..40
// degrees and the turn within 90..270 degrees of the camera's local angles. The scene
// names the objects: the centre "CenterPos" and the camera `kVirtualCameraName`.
// Main thread only.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Game {

class CameraRotateAround final : public Engine::MonoBehaviour {
 public:
  static constexpr const char* kVirtualCameraName = "VirtualCamera";
  static constexpr const char* kCenterName = "CenterPos";

  Engine::Ref<Engine::GameObject> virCam;
  Engine::Ref<Engine::GameObject> CenterPos;
  glm::vec3 dirY{1.0f, 0.0f, 1.0f};
  bool isLock = false;

  void Start() override;
  // A copied template follows, shows or binds the copy's own objects.
  void RemapReferences(const Engine::RefRemap& remap) override;
  void Update() override;
};

}  // namespace Game
