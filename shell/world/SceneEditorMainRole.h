#pragma once
// The character that walks around the scene being edited: it starts at the scene's
// start point on the ground, the scene's camera follows it, it walks to where the
// primary button or a touch points on the scene colliders, and its animator plays
// walking while it has a path. Main thread only.
//
// Walking, the camera rig and the terrain height belong to the navigation, camera and
// terrain components; the role reaches them through `SceneEditorMainRole::Services`,
// which the game fills where it wires those components together. An empty service
// is skipped.

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Game {

class SceneEditorMainRole : public Engine::Component {
 public:
  struct Services {
    // The role's navigation agent: place it, send it, and whether it has a path.
    std::function<void(Engine::GameObject& role, const glm::vec3& position)> warp;
    std::function<void(Engine::GameObject& role, const glm::vec3& destination)> setDestination;
    std::function<bool(const Engine::GameObject& role)> hasPath;
    // Makes the scene's virtual camera follow and look at the role.
    std::function<void(Engine::Transform& role)> followWithCamera;
    // The ground height at (x, z) from the object tagged "TerrainCollider"; 0 = unknown.
    std::function<float(Engine::GameObject& terrain, float x, float z)> terrainHeight;
  };
  static Services& GetServices();
  // Empties the services (World::Reset does it too).
  static void ResetServices();

  static constexpr float kPickDistance = 200.0f;

  void Start() override;
  void Update() override;

 private:
  bool pointerWasDown_ = false;
};

}  // namespace Game
