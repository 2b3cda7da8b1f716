#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

namespace Game {

// Keeps an animator's state machine across a deactivation: on disable it stores each
// layer's state and time and every parameter, then puts the parameters back to their
// defaults; on enable it plays the stored states again and restores the parameters.
class RehydrateAnimator : public Engine::MonoBehaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerState {
    int shortNameHash;
    float normalizedTime;
  };
  struct ParamValue {
    int nameHash;
    int type;  // the animator's parameter type
    float f;
    int i;
    bool b;
  };
  Engine::Ref<Engine::Animator> animator_;
  std::vector<LayerState> layers_;
  std::vector<ParamValue> params_;
};

}  // namespace Game
