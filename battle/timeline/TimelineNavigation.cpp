/*
 * Holds the navigation in use and implements the default one over the engine's mesh.
 */
#include "battle/timeline/TimelineNavigation.h"

#include "engine/navigation/NavMesh.h"

namespace Game {
namespace {

// Hands out a reference to one static pointer, so Current reads what SetCurrent wrote.
TimelineNavigation*& SetNavigation() {
  static TimelineNavigation* current = nullptr;
  return current;
}

}  // namespace

TimelineNavigation* TimelineNavigation::Current() {
  static NavMeshTimelineNavigation engineMesh;
  TimelineNavigation* set = SetNavigation();
  return set ? set : &engineMesh;
}

// Only the pointer is kept: the caller owns the object and must set null before destroying it.
void TimelineNavigation::SetCurrent(TimelineNavigation* navigation) { SetNavigation() = navigation; }

bool NavMeshTimelineNavigation::SamplePosition(const glm::vec3& source, float maxDistance, glm::vec3& hit) {
  Engine::NavMeshHit found;
  if (!Engine::NavMesh::SamplePosition(source, found, maxDistance, Engine::NavMesh::AllAreas)) return false;
  hit = found.position;
  return true;
}

bool NavMeshTimelineNavigation::CalculatePath(const glm::vec3& from, const glm::vec3& to,
                                              std::vector<glm::vec3>& corners) {
  Engine::NavMeshPath path;
  // A partial path counts as none, and `corners` is then left untouched.
  if (!Engine::NavMesh::CalculatePath(from, to, Engine::NavMesh::AllAreas, path) ||
      path.status() != Engine::NavMeshPathStatus::PathComplete)
    return false;
  corners = path.corners();
  return true;
}

}  // namespace Game
