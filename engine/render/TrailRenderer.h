#pragma once
// The trail a moving object leaves, as far as the game sizes and resets it: the width at
// the trail's start and end, the multiplier the engine applies to both, the length in
// seconds, and a count of Clear calls (what a pooled effect must do before it reappears
// elsewhere, so no streak joins its old place to the new one). No trail is drawn.
// Main thread only.

#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer final : public Renderer {
 public:
  TrailRenderer() { SetName("TrailRenderer"); }
  // Registers "TrailRenderer" by name, with `time` as a template field.
  static void RegisterComponentType();

  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  float time = 5.0f;  // seconds a point of the trail lives
  // Removes every point of the trail.
  void Clear() { ++clearCount_; }
  int ClearCount() const { return clearCount_; }

 private:
  int clearCount_ = 0;
};

}  // namespace Engine
