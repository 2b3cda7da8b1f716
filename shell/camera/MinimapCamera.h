#pragma once
// The minimap camera: an orthographic camera that renders the map only on request and
// converts between world points and pixels of the map texture (measured from the
// texture centre). The live one is `Instance`. Main thread only.

#include <glm/glm.hpp>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Game {

class MinimapCamera final : public Engine::MonoBehaviour {
 public:
  // Names the type, with the map settings set on it in the scene, for content.
  static void RegisterComponentType();

  static MinimapCamera* Instance() { return instance_.Get(); }

  // Zero without a map texture or camera transform.
  glm::vec2 TransformWorldToUV(const glm::vec3& pos) const;
  // Zero without a map texture or camera transform; the point lies on the camera's plane.
  glm::vec3 TransformUVToWorld(const glm::vec2& pos) const;
  // The direction in the camera's plane, normalised; zero without a camera transform.
  glm::vec2 TransformWorldDirToUV(const glm::vec3& dir) const;

  Engine::Texture2D* MapTexture() const { return mapTexture_.Get(); }
  void SetMapTexture(Engine::Texture2D* t) { mapTexture_ = Engine::Ref<Engine::Texture2D>(t); }
  bool Opacity() const { return opacity_; }
  void SetOpacity(bool o) { opacity_ = o; }
  glm::vec2 Size() const { return size_; }
  void SetSize(const glm::vec2& s) { size_ = s; }
  Engine::Transform* MapCameraTran() const { return mapCameraTran_.Get(); }
  void SetMapCameraTran(Engine::Transform* t) { mapCameraTran_ = Engine::Ref<Engine::Transform>(t); }
  Engine::Camera* MapCamera() const { return mapCamera_.Get(); }
  void SetMapCamera(Engine::Camera* c) { mapCamera_ = Engine::Ref<Engine::Camera>(c); }
  const glm::vec3& CameraOrthPos() const { return cameraOrthPos_; }
  float CameraOrthSize() const { return cameraOrthSize_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Engine::Ref<MinimapCamera> instance_;
  Engine::Ref<Engine::Texture2D> mapTexture_;
  bool opacity_ = false;
  glm::vec2 size_{850.0f, 570.0f};
  Engine::Ref<Engine::Transform> mapCameraTran_;
  Engine::Ref<Engine::Camera> mapCamera_;
  glm::vec3 cameraOrthPos_{0.0f};
  float cameraOrthSize_ = 0.0f;
};

}  // namespace Game
