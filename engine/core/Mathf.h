#pragma once
// The engine's small maths rules that game code relies on, where glm differs:
// normalising a (near) zero vector gives zero instead of NaN, vectors compare equal
// within 1e-5, a singular matrix inverts to the zero matrix, rounding to an integer
// goes half to even, and vectors print in one fixed text form for log lines.
// Euler angles in [0, 360) come from QuaternionToEuler (Transform.h).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace Engine {

struct Mathf {
  static constexpr float kPi = 3.14159265358979f;
  static constexpr float kEpsilonNormal = 1e-5f;

  // Half to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0.
  static float Round(float f) {
    const float r = std::round(f);
    if (std::abs(f - std::trunc(f)) == 0.5f) return 2.0f * std::round(f * 0.5f);
    return r;
  }
  static int RoundToInt(float f) { return static_cast<int>(Round(f)); }
  static float Clamp01(float f) { return f < 0 ? 0 : (f > 1 ? 1 : f); }
  // Equal within a tolerance that scales with the larger magnitude.
  static bool Approximately(float a, float b) {
    const float scale = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1920929e-7f * 8);
    return std::abs(b - a) < scale;
  }
};

// Unit vector in the direction of v; zero when |v| is at most 1e-5.
inline Vector3 Normalize(const Vector3& v) {
  const float len = glm::length(v);
  return len > Mathf::kEpsilonNormal ? v / len : Vector3(0);
}

// The engine's vector equality: the difference is shorter than 1e-5.
inline bool Approximately(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

// The inverse, or the zero matrix when m has no inverse.
inline Matrix4x4 Inverse(const Matrix4x4& m) {
  const float det = glm::determinant(m);
  if (det == 0.0f || !std::isfinite(det)) return Matrix4x4(0.0f);
  Matrix4x4 inv = glm::inverse(m);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(inv[c][r])) return Matrix4x4(0.0f);
  return inv;
}

// "(1.00, -2.50, 0.00)": two decimals, as log lines print vectors.
inline std::string ToString(const Vector3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}
inline std::string ToString(const Vector2& v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
  return buf;
}

}  // namespace Engine
