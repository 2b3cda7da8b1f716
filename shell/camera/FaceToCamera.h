#pragma once
// Billboards: an object that keeps one of its local axes turned to the camera that
// renders it. The rendering camera of an object is the first live, enabled camera
// whose culling mask holds the object's layer; the list of cameras is rebuilt at most
// once per `freshCameraInterval` seconds of real time, and each billboard holds on to
// its camera while that camera stays live and enabled. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/pools/AutoFreeComponent.h"

namespace Game {

class FaceToCamera final : public Engine::MonoBehaviour {
 public:
  enum class Axis : int { X = 0, Y = 1, Z = 2 };

  static inline std::vector<Orlith::AutoFreeComponent<Engine::Camera>> camList;
  static inline float freshCameraInterval = 1.0f;
  static inline double lastCameraFreshTime = -1.0;

  // The camera that renders `obj`, or null.
  static Engine::Camera* getRenderedCamera(const Engine::GameObject* obj);

  Axis axis = Axis::Z;
  bool faceToFace = false;

  // The held camera's transform while it is live and enabled; else the rendering
  // camera of this object, held from then on; null when there is none.
  Engine::Transform* cameraTran();

  void Start() override;
  void Update() override;

 private:
  Engine::Ref<Engine::Transform> m_Tran;
  Engine::Ref<Engine::Transform> camHold;
  Engine::Ref<Engine::Camera> camComHold;
};

}  // namespace Game
