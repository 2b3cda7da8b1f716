/*
 * Converts between world space and map-texture pixels, using the transform and orthographic size
 * that Awake captures. The two point conversions undo each other for points on the camera's plane;
 * TransformWorldToUV drops the local depth, so other points come back projected onto that plane.
 * The camera that woke last is the shared instance.
 */
#include "shell/camera/MinimapCamera.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"

namespace Game {

void MinimapCamera::RegisterComponentType() {
  Engine::ComponentRegistry::Register<MinimapCamera>("Game.MinimapCamera")
      .Field("mapTexture", &MinimapCamera::mapTexture_)
      .Field("opacity", &MinimapCamera::opacity_)
      .Field("size", &MinimapCamera::size_);
}

void MinimapCamera::Awake() {
  instance_ = Engine::Ref<MinimapCamera>(this);
  Engine::Camera* camera = GetComponent<Engine::Camera>();
  mapCamera_ = Engine::Ref<Engine::Camera>(camera);
  if (camera) {
    camera->SetEnabled(false);  // it renders only when asked
    // Captured once: a later change to the camera's orthographic size doesn't reach the
    // conversions.
    cameraOrthSize_ = camera->OrthographicSize();
  }
  mapCameraTran_ = Engine::Ref<Engine::Transform>(transform());
  cameraOrthPos_ = transform()->Position();
}

void MinimapCamera::OnDestroy() {
  // An older camera destroyed after a newer one woke must not clear the newer instance.
  if (instance_.Get() == this) instance_.Reset();
}

glm::vec2 MinimapCamera::TransformWorldToUV(const glm::vec3& pos) const {
  const Engine::Texture2D* texture = mapTexture_.Get();
  const Engine::Transform* tran = mapCameraTran_.Get();
  if (!texture || !tran || cameraOrthSize_ == 0.0f) return glm::vec2(0.0f);
  const glm::vec3 local = tran->InverseTransformPoint(pos);
  // With a width of 1024 and a size of 50, local x 25 gives 25 * 1024 / 100 = 256 pixels from the
  // centre.
  return {local.x * static_cast<float>(texture->width) / (2.0f * cameraOrthSize_),
          local.y * static_cast<float>(texture->height) / (2.0f * cameraOrthSize_)};
}

glm::vec3 MinimapCamera::TransformUVToWorld(const glm::vec2& pos) const {
  const Engine::Texture2D* texture = mapTexture_.Get();
  const Engine::Transform* tran = mapCameraTran_.Get();
  if (!texture || !tran || texture->width <= 0 || texture->height <= 0) return glm::vec3(0.0f);
  const glm::vec3 local(pos.x * 2.0f * cameraOrthSize_ / static_cast<float>(texture->width),
                        pos.y * 2.0f * cameraOrthSize_ / static_cast<float>(texture->height), 0.0f);
  return tran->TransformPoint(local);
}

glm::vec2 MinimapCamera::TransformWorldDirToUV(const glm::vec3& dir) const {
  const Engine::Transform* tran = mapCameraTran_.Get();
  if (!tran) return glm::vec2(0.0f);
  const glm::vec3 local = tran->InverseTransformDirection(dir);
  const glm::vec2 flat(local.x, local.y);
  const float length = glm::length(flat);
  // A direction straight along the view axis has no flat part, and dividing by its length would
  // not give a number.
  return length > 0.0f ? flat / length : glm::vec2(0.0f);
}

}  // namespace Game
