/*
 * Orbits the virtual camera around a center object while mouse button 1 is held. Start finds both
 * objects by name, and Update turns mouse movement into a yaw and a pitch step, limited when
 * isLock is set.
 */
#include "shell/camera/CameraRotateAround.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/ui/Input.h"

namespace Game {
namespace {

// Maps an angle to -180..180, so 350 becomes -10 and can be compared with a signed pitch limit.
float Wrap180(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a < -180.0f) a += 360.0f;
  return a;
}

float Wrap360(float degrees) {
  const float a = std::fmod(degrees, 360.0f);
  return a < 0.0f ? a + 360.0f : a;
}

// The step that keeps `current + step` within [low, high] (an overshoot lands on the bound).
float ClampStep(float current, float step, float low, float high) {
  // At 38 with a step of 5 and a bound of 40, the step returned is 2.
  if (current + step > high) return high - current;
  if (current + step < low) return low - current;
  return step;
}

}  // namespace

void CameraRotateAround::Start() {
  CenterPos = Engine::Ref<Engine::GameObject>(Engine::GameObject::Find(kCenterName));
  virCam = Engine::Ref<Engine::GameObject>(Engine::GameObject::Find(kVirtualCameraName));
  if (!virCam) Engine::Debug::LogError(std::string("请将场景中的虚拟相机改名为") + kVirtualCameraName);
  if (!CenterPos) Engine::Debug::LogError("请将场景中的DataHolder下的中心点改名为CenterPos");
}

void CameraRotateAround::Update() {
  Engine::GameObject* cam = virCam.Get();
  Engine::GameObject* center = CenterPos.Get();
  if (!cam || !center || !Engine::Input::GetMouseButton(1)) return;
  Engine::Transform* t = cam->transform();
  const glm::vec3 pivot = center->transform()->LocalPosition();
  float yaw = Engine::Input::GetAxis("Mouse X") * 2.0f;
  float pitch = Engine::Input::GetAxis("Mouse Y") * -2.0f;
  if (isLock) {
    const glm::vec3 angles = t->LocalEulerAngles();
    // A pitch already outside 10..40 is pulled to the nearer bound even with no mouse movement: at
    // 5 the step becomes 5.
    pitch = ClampStep(Wrap180(angles.x), pitch, 10.0f, 40.0f);
    yaw = ClampStep(Wrap360(angles.y), yaw, 90.0f, 270.0f);
  }
  t->RotateAround(pivot, glm::vec3(0.0f, 1.0f, 0.0f), yaw);
  // Right() is read after the yaw, so the pitch turns about the camera's new sideways axis.
  t->RotateAround(pivot, t->Right(), pitch);
}

void CameraRotateAround::RemapReferences(const Engine::RefRemap& remap) {
  virCam = remap.Remap(virCam);
  CenterPos = remap.Remap(CenterPos);
}

}  // namespace Game
