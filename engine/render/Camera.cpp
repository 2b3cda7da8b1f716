#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

void Camera::RegisterComponentType() {
  ComponentRegistry::Register<Camera>("Camera")
      .Field("orthographic", &Camera::orthographic_)
      .Field("orthographicSize", &Camera::orthographicSize_)
      .Field("fieldOfView", &Camera::fieldOfView_)
      .Field("nearClipPlane", &Camera::near_)
      .Field("farClipPlane", &Camera::far_)
      .Field("depth", &Camera::depth_)
      .Field("cullingMask", &Camera::cullingMask_);
}

Camera* Camera::Main() {
  const ComponentList<Camera>& cameras = ComponentList<Camera>::Get();
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    Camera* cam = cameras.At(i);
    const GameObject* go = cam->gameObject();
    if (cam->IsActiveAndEnabled() && !go->IsDestroying() && go->CompareTag("MainCamera")) return cam;
  }
  return nullptr;
}

// AllCameras is with the render pass, in Graphics.cpp.

Rect Camera::PixelRect() const {
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}
int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
  if (aspectSet_) return aspect_;
  const Rect r = PixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  // Position and rotation only; then flip Z so that forward (+Z) becomes -Z.
  const Transform* t = transform();
  const Matrix4x4 camToWorld = glm::translate(Matrix4x4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation());
  return glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1)) * glm::inverse(camToWorld);
}

Matrix4x4 Camera::ProjectionMatrix() const {
  const float a = Aspect();
  if (orthographic_)
    return glm::ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_, orthographicSize_,
                      near_, far_);
  return glm::perspective(glm::radians(fieldOfView_), a, near_, far_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.0f);
  const Vector4 clip = ProjectionMatrix() * view;
  // A point on the camera's plane has w = 0 for a perspective camera; the engine gives
  // an unbounded result there, we keep it finite.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
  const float d = vp.z;
  const float ndcX = vp.x * 2.0f - 1.0f, ndcY = vp.y * 2.0f - 1.0f;
  float halfH;
  if (orthographic_)
    halfH = orthographicSize_;
  else
    halfH = d * std::tan(glm::radians(fieldOfView_) * 0.5f);
  const Vector4 view(ndcX * halfH * Aspect(), ndcY * halfH, -d, 1.0f);
  return Vector3(glm::inverse(WorldToCameraMatrix()) * view);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  const Rect r = PixelRect();
  return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  const Rect r = PixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
  const Vector3 onNear = ViewportToWorldPoint(Vector3(vp.x, vp.y, near_));
  if (orthographic_) return Ray(onNear, transform()->Forward());
  return Ray(onNear, onNear - transform()->Position());
}

std::array<Vector3, 4> Camera::CalculateFrustumCorners(const Rect& vp, float z) const {
  float halfH;
  if (orthographic_)
    halfH = orthographicSize_;
  else
    halfH = z * std::tan(glm::radians(fieldOfView_) * 0.5f);
  const float halfW = halfH * Aspect();
  auto corner = [&](float u, float v) {
    return Vector3((u * 2.0f - 1.0f) * halfW, (v * 2.0f - 1.0f) * halfH, z);
  };
  return {corner(vp.xMin(), vp.yMin()), corner(vp.xMin(), vp.yMax()), corner(vp.xMax(), vp.yMax()),
          corner(vp.xMax(), vp.yMin())};
}

namespace {
Ref<Camera>& CurrentCamera() {
  static Ref<Camera> cam;
  return cam;
}
}  // namespace

Camera* Camera::current() { return CurrentCamera().Get(); }
void Camera::SetCurrent(Camera* cam) { CurrentCamera() = Ref<Camera>(cam); }

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace Engine
