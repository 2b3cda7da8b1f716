#include "engine/animation/AnimationCurve.h"

#include <cmath>

namespace Engine {

namespace {

float Wrap(float t, float start, float end, WrapMode mode) {
  const float span = end - start;
  if (span <= 0) return start;
  if (mode == WrapMode::Loop) {
    float r = std::fmod(t - start, span);
    if (r < 0) r += span;
    return start + r;
  }
  if (mode == WrapMode::PingPong) {
    float r = std::fmod(t - start, 2 * span);
    if (r < 0) r += 2 * span;
    return start + (r <= span ? r : 2 * span - r);
  }
  return t < start ? start : end;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (keys.size() == 1) return keys.front().value;
  const float start = keys.front().time;
  const float end = keys.back().time;
  if (time < start) time = Wrap(time, start, end, preWrapMode);
  if (time > end) time = Wrap(time, start, end, postWrapMode);
  std::size_t i = 1;
  while (i + 1 < keys.size() && keys[i].time < time) ++i;
  const Keyframe& a = keys[i - 1];
  const Keyframe& b = keys[i];
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Engine
