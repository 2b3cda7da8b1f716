#pragma once
// A cut-scene actor's walk on the navigation mesh: the path from `start` to
// `destination`, computed on request (GetConer) and kept until either transform moves.
// Computing a path first moves both transforms onto the mesh (the nearest point within
// 20 units), so the author's markers end up where the actor can stand. Main thread only.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/timeline/TimelineAsset.h"

namespace Game {

class NavMeshAgentControlBehaviour final : public Engine::PlayableBehaviour {
 public:
  static constexpr float kSnapDistance = 20.0f;

  Engine::Ref<Engine::Transform> destination;
  Engine::Ref<Engine::Transform> start;
  float navSpeed = 0;
  float rotSpeed = 0;
  bool destinationSet = false;
  Engine::Ref<Engine::GameObject> owner;
  glm::vec3 previewStartPos{0.0f};
  glm::vec3 startPos{0.0f};
  glm::vec3 endPos{0.0f};

  // The path's corners: the cached ones while neither transform has moved since they
  // were computed; an empty list when there is no complete path.
  const std::vector<glm::vec3>& GetConer();

  const std::vector<glm::vec3>& pathCorner() const { return corners_; }
  const std::vector<float>& conorDis() const { return distances_; }
  float totalDis() const { return total_; }

 private:
  bool cached_ = false;
  std::vector<glm::vec3> corners_;
  std::vector<float> distances_;
  float total_ = 0;
};

}  // namespace Game
