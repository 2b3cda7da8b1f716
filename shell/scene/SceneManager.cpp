#include "shell/scene/SceneManager.h"

namespace Game {

Engine::Camera* SceneManager::MainCamera() {
  if (!mainCameraObject_ || !mainCamera_) {
    Engine::Camera* cam = Engine::Camera::Main();
    mainCamera_ = cam;
    mainCameraObject_ = cam ? cam->gameObject() : nullptr;
  }
  return mainCamera_.Get();
}

}  // namespace Game
