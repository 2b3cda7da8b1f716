/*
 * Turns the object each frame by the share of 360 degrees that the elapsed time covers. Awake
 * stores the transform, and until it has run Update returns early.
 */
#include "framework/core/RoundRotation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game {

void RoundRotation::Awake() { target_ = transform(); }

void RoundRotation::Update() {
  if (!target_ || during == 0.0f) return;
  // With during = 3, a frame of 0.1 s gives 12 degrees.
  float degrees = Engine::Time::DeltaTime() / during * 360.0f;
  if (invert) degrees = -degrees;
  switch (axis) {
    case 0:
      target_->Rotate({degrees, 0, 0});
      break;
    case 1:
      target_->Rotate({0, degrees, 0});
      break;
    case 2:
      target_->Rotate({0, 0, degrees});
      break;
    default:
      break;
  }
}

}  // namespace Game
