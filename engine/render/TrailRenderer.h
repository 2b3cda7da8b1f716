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

  float StartWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float EndWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  float WidthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
  // Seconds a point of the trail lives.
  float Time() const { return time_; }
  void SetTime(float t) { time_ = t; }
  // Removes every point of the trail.
  void Clear() { ++clearCount_; }
  int ClearCount() const { return clearCount_; }

 private:
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  float widthMultiplier_ = 1.0f;
  float time_ = 5.0f;
  int clearCount_ = 0;
};

}  // namespace Engine
