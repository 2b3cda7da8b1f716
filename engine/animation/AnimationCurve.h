#pragma once
// The engine's animation curve: keyframes with tangents, evaluated as cubic Hermite
// segments, and what happens before the first and after the last key (wrap modes).
// A plain value; main thread or any, it shares nothing.

#include <vector>

namespace Engine {

// The engine's numbering, as stored in serialised curves.
enum class WrapMode : int { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {}

  std::vector<Keyframe> keys;  // in time order
  WrapMode preWrapMode = WrapMode::ClampForever;
  WrapMode postWrapMode = WrapMode::ClampForever;

  int length() const { return static_cast<int>(keys.size()); }
  // 0 without keys; the one value with one key; Loop and PingPong repeat the keyed span,
  // every other mode holds the end value.
  float Evaluate(float time) const;
};

}  // namespace Engine
