#include "engine/vcam/VirtualCamera.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"

namespace Engine {
namespace {

CameraInput::AxisSource& Source() {
  static CameraInput::AxisSource source = [] {
    World::AddResetHook([] { Source() = nullptr; });
    return CameraInput::AxisSource();
  }();
  return source;
}

}  // namespace

void VirtualCamera::RegisterComponentType() {
  ComponentRegistry::Register<VirtualCamera>("VirtualCamera")
      .Field("follow", &VirtualCamera::follow_)
      .Field("lookAt", &VirtualCamera::lookAt_)
      .Field("followOffset", &VirtualCamera::followOffset_);
}

void CameraNoise::RegisterComponentType() {
  ComponentRegistry::Register<CameraNoise>("CameraNoise")
      .Field("noiseProfile", &CameraNoise::profile_)
      .Field("amplitudeGain", &CameraNoise::amplitudeGain_)
      .Field("frequencyGain", &CameraNoise::frequencyGain_);
}

void FreeLookCamera::RegisterComponentType() {
  ComponentRegistry::Register<FreeLookCamera>("FreeLookCamera").Field("follow", &FreeLookCamera::follow_);
}

VirtualCamera* VirtualCamera::OfScene(const Scene* scene) {
  if (!scene) return nullptr;
  for (GameObject* root : scene->GetRootGameObjects())
    for (VirtualCamera* cam : root->GetComponentsInChildren<VirtualCamera>())
      if (cam->IsActiveAndEnabled()) return cam;
  return nullptr;
}

void VirtualCamera::LateUpdate() {
  if (Transform* follow = follow_.Get()) transform()->SetPosition(follow->Position() + followOffset_);
  if (Transform* target = lookAt_.Get()) {
    // Looking at a point it stands on leaves the rotation as it was.
    if (target->Position() != transform()->Position()) transform()->LookAt(target->Position());
  }
}

void CameraInput::SetInputAxisSource(AxisSource source) { Source() = std::move(source); }
bool CameraInput::HasInputAxisSource() { return static_cast<bool>(Source()); }

float CameraInput::GetInputAxis(std::string_view axisName) {
  const AxisSource& source = Source();
  if (source) return source(std::string(axisName));
  return Input::GetAxis(axisName);
}

}  // namespace Engine
