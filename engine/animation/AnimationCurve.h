#pragma once
// The engine's animation curve: keyframes of (time, value, in and out tangent), evaluated
// as cubic Hermite segments between neighbouring keys, and what happens before the
// first and after the last key (wrap modes; the default holds the end value). An
// infinite tangent on either side of a span makes it a step (the left key's value until
// the right key). A plain value; it shares nothing.

#include <initializer_list>
#include <vector>

namespace Engine {

// The engine's numbering, as stored in serialised curves.
enum class WrapMode : int { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  Keyframe() = default;
  Keyframe(float t, float v) : time(t), value(v) {}
  Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {}
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1): both tangents are its slope.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: smooth start and stop.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  std::vector<Keyframe> keys;  // in time order
  WrapMode preWrapMode = WrapMode::ClampForever;
  WrapMode postWrapMode = WrapMode::ClampForever;

  int length() const { return static_cast<int>(keys.size()); }
  // 0 without keys; the one value with one key; Loop and PingPong repeat the keyed span,
  // every other mode holds the end value.
  float Evaluate(float time) const;

  // Inserts in time order; a key at a time that already has one is refused (-1).
  // Returns the new key's index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  void RemoveKey(int index);
};

}  // namespace Engine
