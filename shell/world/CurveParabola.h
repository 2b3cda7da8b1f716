#pragma once
// Motion paths for jumps, thrown objects and flying transitions: an arch, optionally
// with a straight segment, in a local plane between an entry and an exit point. The
// scripts sample it by progress 0..1 for position and heading, and ask how long the
// whole path takes at a speed. Immutable after construction. Any thread.

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace Game {

class CurveParabola {
 public:
  using Vector3 = Engine::Vector3;

  // A pure arch from `inPos` to `outPos` in the plane through both and
  // `crossPlanePoint`, as high as half the chord times `heightScale`.
  CurveParabola(const Vector3& inPos, const Vector3& outPos, const Vector3& crossPlanePoint,
                float heightScale);
  // An arch plus a straight segment that meet the entry and exit directions. When the
  // frame's centre cannot be found, "Plane ray cast failed" is logged and the frame is
  // centred at the world origin.
  CurveParabola(const Vector3& inPos, Vector3 inDir, const Vector3& outPos, Vector3 outDir);

  // `per` runs from 0 (entry) to 1 (exit). Past 1 a path without a straight part stays
  // at its exit point.
  Vector3 GetPos(float per) const;
  // The heading, not normalised.
  Vector3 GetDir(float per) const;
  // Seconds to run the whole path at `speed` units per second.
  float TotalTime(float speed) const;
  const Engine::Matrix4x4& L2wMatrix() const { return l2wMatri; }

  bool IsInPoint() const { return isInPoint; }
  float StraightPer() const { return straightPer; }
  float OffsetYLocal() const { return offsetYLocal; }

 private:
  // Where progress `per` falls: on the arch at `s`, or on the straight part at `t`.
  bool OnArch(float per, float& s, float& t) const;
  Vector3 Local(const Vector3& p) const;
  Vector3 LocalDir(const Vector3& d) const;
  Vector3 Point(const Vector3& local) const { return Vector3(l2wMatri * Engine::Vector4(local, 1)); }
  Vector3 Direction(const Vector3& local) const { return Vector3(l2wMatri * Engine::Vector4(local, 0)); }

  Engine::Matrix4x4 l2wMatri{1.0f};
  bool isInPoint = true;
  Vector3 parabolaBeginPosL{0};
  Vector3 straightPosL0{0};
  Vector3 straightPosL1{0};
  float straightPer = 0;
  float offsetYLocal = 0;
  Vector3 v0{0};
};

// Sampling is inline: callers step it every frame, often position and heading at the
// same progress, and a call each costs as much as the formula.
inline bool CurveParabola::OnArch(float per, float& s, float& t) const {
  const float d = (straightPer + 1) * per;
  s = t = 0;
  if (straightPer == 0) {
    // No straight part: the whole range is the arch, and it ends at the exit point
    // (the straight branch would divide by zero and jump back to the start).
    s = std::min(d, 1.0f);
    return true;
  }
  if (isInPoint) {
    if (d <= 1) {
      s = d;
      return true;
    }
    t = (d - 1) / straightPer;
    return false;
  }
  if (d < straightPer) {
    t = d / straightPer;
    return false;
  }
  s = d - straightPer;
  return true;
}

inline CurveParabola::Vector3 CurveParabola::GetPos(float per) const {
  float s, t;
  if (OnArch(per, s, t)) {
    return Point(Vector3(parabolaBeginPosL.x - 2 * s * parabolaBeginPosL.x,
                         std::sin(Engine::Mathf::kPi * s) * offsetYLocal, 0));
  }
  return Point(glm::mix(straightPosL0, straightPosL1, std::clamp(t, 0.0f, 1.0f)));
}

inline CurveParabola::Vector3 CurveParabola::GetDir(float per) const {
  float s, t;
  if (OnArch(per, s, t)) return Direction(Vector3(v0.x, (1 - 2 * s) * v0.y, 0));
  return Direction(straightPosL1 - straightPosL0);
}

}  // namespace Game
