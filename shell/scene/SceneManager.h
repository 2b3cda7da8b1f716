#pragma once
// The game's scene manager. For now it only answers which camera is the main one;
// scene switching, the scene map and the level callbacks are added to this class as
// they are built. Main thread only.

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/core/ComponentSingleton.h"

namespace Game {

class SceneManager : public ComponentSingleton<SceneManager> {
 public:
  SceneManager() = default;

  // The engine's main camera. The camera and its object are cached; the lookup runs
  // again once the cached object (or its camera) is gone. Null when the scene has none.
  static Engine::Camera* MainCamera();

 private:
  static inline Engine::Ref<Engine::GameObject> mainCameraObject_;
  static inline Engine::Ref<Engine::Camera> mainCamera_;
};

}  // namespace Game
