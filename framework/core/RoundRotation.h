#pragma once

#include "engine/core/Component.h"

namespace Game {

// Turns its transform at a constant rate about one local axis.
class RoundRotation : public Engine::MonoBehaviour {
 public:
  float during = 3.0f;  // seconds per full turn
  int axis = 1;         // 0 = x, 1 = y, 2 = z; anything else does nothing
  bool invert = false;

  void Awake() override;
  void Update() override;

 private:
  Engine::Transform* target_ = nullptr;
};

}  // namespace Game
