#pragma once
// Real-time shadows: a depth camera along the shadow direction renders a depth map.
// ShadowDepthSampleCamera is the scene-wide one: it publishes its map, strength, soft
// clip and view-projection matrix as global shader values, and with autoPos fits
// itself each frame around the view camera's frustum. The matrix is published again
// only when the view camera or the shadow camera moved. ShadowCasterQuad is a local
// variant that hands its depth map and matrix to the material of one quad (a ground
// plane under a model); that material is an instance of the quad's own, destroyed
// with the component. The depth textures exist only while the components are enabled.
// Main thread only.

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace Orlith {

class ShadowDepthSampleCamera : public Engine::MonoBehaviour, public Engine::CameraRenderHooks {
 public:
  static constexpr const char* kShaderName = "Orlith/CameraDepth";
  // The editor's choice of map size; SetSize (or m_size) is what counts at run time.
  enum class DepthSize { S128 = 128, S256 = 256, S512 = 512, S1024 = 1024, S2048 = 2048 };

  float ShadowStrength() const { return shadowStrength; }
  // Also publishes "ORL_GShadowStrength".
  void SetShadowStrength(float strength);
  // Stores the size; while enabled the map is made again at that size (the old one
  // released, the camera and "ORL_GShadowMap" pointed at the new one; unlike the map
  // made on enable, this one carries no hide flags). A width or height of 0 or less is
  // refused with an error and changes nothing.
  void SetSize(int width, int height);
  // The keyword "ORL_SHADOW_MIX_ON".
  void SetShadowMixEnable(bool enable);
  // Adds or clears the bits of the given layers in the shadow camera's culling mask.
  void AddCullingMask(const std::vector<int>& layers);
  void RemoveCullingMask(const std::vector<int>& layers);

  // The view camera: the one set, else the main camera (kept once found).
  Engine::Camera* ViewCam();
  Engine::Transform* ViewCamTran();
  // The shadow camera on this object.
  Engine::Camera* DepthCamera() const { return camera_.Get(); }
  // The depth map while enabled, else null.
  Engine::RenderTexture* ShadowMap() const { return texture_.Get(); }
  // The fitted box in the shadow camera's space: near face, then far face.
  const std::array<glm::vec3, 4>& LightSpaceNearCorners() const { return lightNear_; }
  const std::array<glm::vec3, 4>& LightSpaceFarCorners() const { return lightFar_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Just before the shadow camera renders: refit and publish when something moved.
  void OnPreCull() override;

  float cameraSizeScale = 1.0f;
  bool autoPos = false;
  Engine::Ref<Engine::Camera> viewCamera;
  float shadowStrength = 1.0f;
  float softClip = 0.0f;
  DepthSize depthSize = DepthSize::S1024;
  glm::ivec2 m_size{1024, 1024};

 private:
  void CreateTexture(int hideFlags);
  void ReleaseTexture();
  void FitToView();
  void PublishMatrix();

  Engine::Ref<Engine::Camera> camera_;
  Engine::Ref<Engine::Transform> viewTransform_;
  Engine::Ref<Engine::RenderTexture> texture_;
  std::array<glm::vec3, 4> lightNear_{};
  std::array<glm::vec3, 4> lightFar_{};
  std::array<glm::vec3, 4> viewNear_{};
  std::array<glm::vec3, 4> viewFar_{};
};

class ShadowCasterQuad : public Engine::MonoBehaviour, public Engine::RenderObjectHook {
 public:
  static constexpr const char* kShaderName = "Orlith/CameraDepthSimple";
  enum class DepthSize { S128 = 128, S256 = 256, S512 = 512, S1024 = 1024, S2048 = 2048 };

  float ShadowStrength() const { return shadowStrength; }
  // Also writes "ORL_ShadowStrength" into the quad's material.
  void SetShadowStrength(float strength);
  Engine::Transform* CamTran();
  // The quad's own material instance (null when the quad had no material).
  Engine::Material* QuadMaterial() const { return material_.get(); }
  Engine::RenderTexture* ShadowMap() const { return texture_.Get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnWillRenderObject() override;

  // The depth camera, set in the scene.
  Engine::Ref<Engine::Camera> cam;
  float shadowStrength = 1.0f;
  float softClip = 0.0f;
  DepthSize depthSize = DepthSize::S1024;
  glm::ivec2 m_size{1024, 1024};

 private:
  Engine::Ref<Engine::MeshRenderer> renderer_;
  std::shared_ptr<Engine::Material> original_;
  std::shared_ptr<Engine::Material> material_;
  Engine::Ref<Engine::Transform> camTransform_;
  Engine::Ref<Engine::RenderTexture> texture_;
};

}  // namespace Orlith
