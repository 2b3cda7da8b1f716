#pragma once
// Sizes a trail for its object's scale: the trail's width multiplier becomes its start
// width times the x of the object's world scale, once, when it starts. Main thread only.

#include "engine/core/Component.h"

namespace Game {

class TrailRendererAdaption final : public Engine::MonoBehaviour {
 public:
  void Start() override;
};

}  // namespace Game
