#pragma once
// Custom culling on a camera: CullingCamera hides, just before its camera culls, every
// wrapper registered with the culling manager (CullingManager.h) none of whose boxes
// meets the camera's frustum, and shows them again after the camera has rendered. The planes come from
// GeometryUtilityHelper, which fills a caller's six-plane array in place (the engine's
// in-place routine when it is there, else a copy of the general one). SphereBounds is a
// small sphere value with intersection tests. Main thread only.

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"

namespace Velmora {

class GeometryUtilityHelper {
 public:
  using InPlaceExtraction = void (*)(Engine::Plane* planes, const glm::mat4& worldToProjection);
  using Planes = std::array<Engine::Plane, 6>;

  static void ExtractPlanes(Planes& planes, const Engine::Camera& camera);
  static void ExtractPlanes(Planes& planes, const glm::mat4& worldToProjection);
  // The in-place routine in use (null: the allocating fallback); tests switch it.
  static InPlaceExtraction& InPlace();
};

struct SphereBounds {
  glm::vec3 Center{0.0f};
  float Radius = 0;
  SphereBounds() = default;
  SphereBounds(const glm::vec3& center, float radius) : Center(center), Radius(radius) {}
  bool Intersects(const SphereBounds& other) const;
  bool Intersects(const Engine::Bounds& box) const;
};

}  // namespace Velmora

namespace Duskmere {

class CullingCamera : public Engine::MonoBehaviour, public Engine::CameraRenderHooks {
 public:
  void Awake() override { camera_ = Engine::Ref<Engine::Camera>(GetComponent<Engine::Camera>()); }
  void OnPreCull() override;
  void OnPostRender() override;

 private:
  Engine::Ref<Engine::Camera> camera_;
  Velmora::GeometryUtilityHelper::Planes planes_{};
};

}  // namespace Duskmere
