#pragma once
// Converts points and directions between the world and a frame given by three axes
// (not necessarily orthogonal or of unit length) and an origin. Any thread.

#include "engine/core/Transform.h"

namespace Game {

class CoordinateHelper {
 public:
  using Vector3 = Engine::Vector3;

  CoordinateHelper(const Vector3& baseX, const Vector3& baseY, const Vector3& baseZ, const Vector3& origin);

  // A point (isPos) moves with the origin; a direction does not.
  Vector3 LocalToWorld(const Vector3& vector, bool isPos = true) const;
  // Through the inverse frame, recomputed on every call; a degenerate frame (axes in
  // one plane) has no inverse and gives zero.
  Vector3 WorldToLocal(const Vector3& vector, bool isPos = true) const;
  const Engine::Matrix4x4& CoordinateMatrix() const { return coordinateMatrix; }

 private:
  Engine::Matrix4x4 coordinateMatrix{1.0f};
};

}  // namespace Game
