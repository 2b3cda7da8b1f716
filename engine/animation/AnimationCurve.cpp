/*
 * Turns a time into a curve value and keeps the keys sorted so that this works. Evaluate wraps an
 * outside time into the keyed span, finds the two neighbouring keys by binary search and blends
 * them. The factories and the list constructor insert through AddKey, which holds the rising
 * order; code that writes the public keys itself must hold it too.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float Wrap(float t, float start, float end, WrapMode mode) {
  const float span = end - start;
  if (span <= 0) return start;
  if (mode == WrapMode::Loop) {
    // With keys from 1 to 3, t = 3.5 gives r = 0.5 and so 1.5. fmod keeps the sign of t - start,
    // so a time before the start needs one span added.
    float r = std::fmod(t - start, span);
    if (r < 0) r += span;
    return start + r;
  }
  if (mode == WrapMode::PingPong) {
    float r = std::fmod(t - start, 2 * span);
    if (r < 0) r += 2 * span;
    // The second half of the double span runs backwards: with keys from 1 to 3, t = 4 gives r = 3
    // and so time 2.
    return start + (r <= span ? r : 2 * span - r);
  }
  return t < start ? start : end;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> list) {
  for (const Keyframe& k : list) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve{Keyframe(t0, v0)};
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve{Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve{Keyframe(t0, v0)};
  return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{Keyframe(t0, value), Keyframe(t1, value)};
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys.end() && at->time == key.time) return -1;
  const auto index = at - keys.begin();
  keys.insert(at, key);
  return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys.erase(keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (keys.size() == 1) return keys.front().value;
  const float start = keys.front().time;
  const float end = keys.back().time;
  if (time < start) time = Wrap(time, start, end, preWrapMode);
  if (time > end) time = Wrap(time, start, end, postWrapMode);
  if (time <= start) return keys.front().value;
  if (time >= end) return keys.back().value;
  // First key after `time`; the span is [right - 1, right].
  auto right =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  // Time lies strictly between the first and last key here, so both neighbours exist.
  const Keyframe& a = *(right - 1);
  const Keyframe& b = *right;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are value per unit of time, so dt scales them to the span.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Engine
