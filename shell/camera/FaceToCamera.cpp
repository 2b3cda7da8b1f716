/*
 * Finds a camera that draws an object and turns the object towards it on each update. Update goes
 * through cameraTran, which keeps its held camera while that is usable and otherwise has
 * getRenderedCamera search the camera list. That list is static, so all billboards share one list
 * and one refresh timer.
 */
#include "shell/camera/FaceToCamera.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Game {
namespace {

// A world reset forgets the cameras and refreshes on the next request.
void FollowWorldResets() {
  // The static initialiser runs once, so repeated calls add a single hook.
  static const bool hooked = [] {
    Engine::World::AddResetHook([] {
      FaceToCamera::camList.clear();
      FaceToCamera::lastCameraFreshTime = -FaceToCamera::freshCameraInterval;
    });
    return true;
  }();
  (void)hooked;
}

bool Usable(const Engine::Camera* cam) { return cam && cam->IsActiveAndEnabled(); }

}  // namespace

Engine::Camera* FaceToCamera::getRenderedCamera(const Engine::GameObject* obj) {
  FollowWorldResets();
  if (!obj) return nullptr;
  const double now = Engine::Time::RealtimeSinceStartup();
  // A camera created just after a refresh can stay unseen until the interval has passed.
  if (now - lastCameraFreshTime > freshCameraInterval) {
    camList.clear();
    for (Engine::Camera* cam : Engine::Camera::AllCameras()) camList.emplace_back(cam);
    lastCameraFreshTime = now;
  }
  // The mask keeps the shift within 0..31; layer 5 gives the value 32.
  const auto layerBit = static_cast<std::uint32_t>(1) << static_cast<std::uint32_t>(obj->Layer() & 31);
  for (auto& entry : camList) {
    Engine::Camera* cam = entry.Get();
    if (Usable(cam) && (static_cast<std::uint32_t>(cam->CullingMask()) & layerBit) != 0) return cam;
  }
  return nullptr;
}

Engine::Transform* FaceToCamera::cameraTran() {
  Engine::Transform* held = camHold.Get();
  if (held && Usable(camComHold.Get())) return held;
  Engine::Camera* cam = getRenderedCamera(gameObject());
  if (!cam) return nullptr;
  camComHold = Engine::Ref<Engine::Camera>(cam);
  camHold = Engine::Ref<Engine::Transform>(cam->transform());
  return cam->transform();
}

void FaceToCamera::Start() { m_Tran = Engine::Ref<Engine::Transform>(transform()); }

void FaceToCamera::Update() {
  Engine::Transform* self = m_Tran.Get();
  Engine::Transform* cam = self ? cameraTran() : nullptr;
  if (!cam) return;
  // Without faceToFace the position plays no part, so billboards under one camera stay parallel.
  glm::vec3 dir = faceToFace ? cam->Position() - self->Position() : -cam->Forward();
  // A zero vector can't be normalised, so an object exactly at the camera keeps its rotation.
  if (glm::length(dir) <= 0.0f) return;
  dir = glm::normalize(dir);
  switch (axis) {
    case Axis::X:
      self->SetRotation(glm::rotation(glm::vec3(1, 0, 0), dir));
      break;
    case Axis::Y:
      self->SetRotation(glm::rotation(glm::vec3(0, 1, 0), dir));
      break;
    case Axis::Z:
      self->SetForward(dir);
      break;
  }
}

}  // namespace Game
