#pragma once
// The camera-animation kind: plays the feature's clip on the battle camera through a
// legacy animation player, under an object placed at the first anchor (at none for
// ZeroPoint), and when the clip has played gives the camera back with its parent, pose
// and field of view (SkillCameraHold). The clip plays to its end even when the skill is
// released before: the watch that gives the camera back owns what it needs and runs on
// by itself. Performing again gives the camera back first. Without a loaded clip
// nothing happens and nothing is thrown. Main thread only.

#include <memory>
#include <string>

#include "battle/skill/SkillCameraHold.h"
#include "battle/skill/SkillFeatureInst.h"
#include "engine/core/Coroutine.h"

namespace Engine {
class Animation;
}

namespace Game {

class SkillFeatureCameraAnimInst final : public SkillFeatureInst {
 public:
  void performTrigger(SkillFeatureInst* source, SkillPlayParam* param) override;

  // What one play of the clip took; shared by the watch and the instance.
  struct Take {
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::Animation> animation;
    std::string clipName;
    SkillCameraHold::Token hold = 0;
    bool done = false;
    // Stops the clip, takes it out of the player and gives the camera back; once.
    void GiveBack();
  };
  bool IsAnimating() const { return take_ && !take_->done; }

 private:
  static Engine::Routine Watch(std::shared_ptr<Take> take);

  std::shared_ptr<Take> take_;
  Engine::Coroutine animTask;
};

}  // namespace Game
