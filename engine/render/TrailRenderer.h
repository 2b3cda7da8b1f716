#pragma once
// The trail a moving object leaves. The stand-in keeps the trail's length in seconds
// and counts Clear calls (what a pooled effect must do before it reappears elsewhere,
// so no streak joins its old place to the new one). Main thread only.

#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer final : public Renderer {
 public:
  TrailRenderer() { SetName("TrailRenderer"); }
  // Registers "TrailRenderer" by name, with `time` as a template field.
  static void RegisterComponentType();

  float time = 5;
  // Removes every point of the trail.
  void Clear() { ++clearCount_; }
  int ClearCount() const { return clearCount_; }

 private:
  int clearCount_ = 0;
};

}  // namespace Engine
