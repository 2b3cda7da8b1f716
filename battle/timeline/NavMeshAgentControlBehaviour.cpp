/*
 * Finds the walking path between two transforms and keeps it, with the length of each leg and
 * their sum, until one of them moves.
 */
#include "battle/timeline/NavMeshAgentControlBehaviour.h"

#include "battle/timeline/TimelineNavigation.h"

namespace Game {

const std::vector<glm::vec3>& NavMeshAgentControlBehaviour::GetConer() {
  Engine::Transform* from = start.Get();
  Engine::Transform* to = destination.Get();
  const bool missing = from == nullptr || to == nullptr;
  // With a transform gone, the last result is still served.
  if (cached_ && (missing || (from->Position() == startPos && to->Position() == endPos))) return corners_;
  if (!missing) {
    cached_ = false;
    corners_.clear();
    distances_.clear();
    total_ = 0;
    TimelineNavigation* nav = TimelineNavigation::Current();
    glm::vec3 hit;
    if (nav && nav->SamplePosition(from->Position(), kSnapDistance, hit)) from->SetPosition(hit);
    if (nav && nav->SamplePosition(to->Position(), kSnapDistance, hit)) to->SetPosition(hit);
    std::vector<glm::vec3> path;
    if (nav && nav->CalculatePath(from->Position(), to->Position(), path)) {
      corners_ = std::move(path);
      cached_ = true;
      for (size_t i = 1; i < corners_.size(); ++i) {
        // Corners (0,0,0), (3,0,0), (3,0,4) give the legs 3 and 4 and the total 7.
        const float d = glm::distance(corners_[i - 1], corners_[i]);
        distances_.push_back(d);
        total_ += d;
      }
    }
    // Recorded after the snap: the positions from before it would look like a move on the next
    // call.
    startPos = from->Position();
    endPos = to->Position();
  }
  // Failure is cached as an empty list, so the search is not repeated every call.
  if (!cached_) {
    corners_.clear();
    distances_.clear();
    total_ = 0;
    cached_ = true;
  }
  return corners_;
}

}  // namespace Game
