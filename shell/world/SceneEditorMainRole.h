#pragma once
// The character that walks around the scene being edited: it starts at the scene's
// start point on the ground, the scene's camera follows it, it walks to where the
// primary button or a touch points on the scene colliders, and its animator plays
// walking while it has a path. Main thread only.
//
// Walking is the role's own Engine::NavMeshAgent, the ground height comes from the
// scene's Game::TerrainCollider, and the camera that follows it is the scene's
// Engine::VirtualCamera (none: nothing follows).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"

namespace Game {

class SceneEditorMainRole : public Engine::Component {
 public:
  static constexpr float kPickDistance = 200.0f;

  void Start() override;
  void Update() override;

 private:
  // Where the primary button or the first touch went down this frame, if either did.
  static bool PressedAt(Engine::Vector3& screen);

  Engine::Ref<Engine::NavMeshAgent> agent_;
};

}  // namespace Game
