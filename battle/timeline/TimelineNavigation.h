#pragma once
// What the cut-scene navigation behaviour needs of a navigation mesh: the nearest mesh
// point to a position and a path between two points, over all areas. The game puts the
// mesh of the loaded level in place with SetCurrent; with none, nothing is on a mesh and
// no path is found. Main thread only.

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

  static TimelineNavigation* Current();
  static void SetCurrent(TimelineNavigation* navigation);
};

}  // namespace Game
