#pragma once
// Trails behind moving objects, as far as the game sizes them: the width at the trail's
// start and end, and the multiplier the engine applies to both. No trail is drawn.
// Main thread only.

#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer final : public Renderer {
 public:
  TrailRenderer() { SetName("TrailRenderer"); }
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  float time = 5.0f;  // seconds a point of the trail lives
};

}  // namespace Engine
