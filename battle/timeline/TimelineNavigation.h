#pragma once
// What the cut-scene navigation behaviour needs of a navigation mesh: the nearest mesh
// point to a position and a path between two points, over all areas. Unless the game
// (or a test) puts another in place with SetCurrent, the engine's navigation mesh of
// the loaded level serves (NavMeshTimelineNavigation). Main thread only.

#include <vector>

#include <glm/glm.hpp>

namespace Game {

class TimelineNavigation {
 public:
  virtual ~TimelineNavigation() = default;
  // The nearest mesh point within `maxDistance` of `source`; false when there is none.
  virtual bool SamplePosition(const glm::vec3& source, float maxDistance, glm::vec3& hit) = 0;
  // The corners of a path from `from` to `to`; true only when a complete path was found.
  virtual bool CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) = 0;

  // The navigation in place: the one set, else the engine's navigation mesh.
  static TimelineNavigation* Current();
  // Null puts the engine's navigation mesh back.
  static void SetCurrent(TimelineNavigation* navigation);
};

// Over Engine::NavMesh, all areas: without navigation data nothing is on the mesh and
// no path is found.
class NavMeshTimelineNavigation final : public TimelineNavigation {
 public:
  bool SamplePosition(const glm::vec3& source, float maxDistance, glm::vec3& hit) override;
  bool CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) override;
};

}  // namespace Game
