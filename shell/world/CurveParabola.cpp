/*
 * Builds the local frame and the constants from which the inline sampling functions compute
 * positions and headings. Both constructors centre the frame on the arch and point local x back
 * against the travel, so the arch runs from positive to negative x. They differ in where the
 * arch's height and the straight part come from.
 */
#include "shell/world/CurveParabola.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/render/Geometry.h"

namespace Game {
namespace {

Engine::Matrix4x4 Frame(const Engine::Vector3& x, const Engine::Vector3& y, const Engine::Vector3& z,
                        const Engine::Vector3& origin) {
  Engine::Matrix4x4 m(1.0f);
  m[0] = Engine::Vector4(x, 0);
  m[1] = Engine::Vector4(y, 0);
  m[2] = Engine::Vector4(z, 0);
  m[3] = Engine::Vector4(origin, 1);
  return m;
}

}  // namespace

CurveParabola::CurveParabola(const Vector3& inPos, const Vector3& outPos, const Vector3& crossPlanePoint,
                             float heightScale) {
  using Engine::Normalize;
  const Vector3 x = Normalize(inPos - outPos);
  const Vector3 z = Normalize(glm::cross(crossPlanePoint - outPos, crossPlanePoint - inPos));
  // This y points to the side of the chord on which crossPlanePoint lies, so the arch bulges that
  // way. The three points must not be on one line, or they span no plane.
  const Vector3 y = Normalize(glm::cross(z, x));
  l2wMatri = Frame(x, y, z, (inPos + outPos) * 0.5f);
  isInPoint = true;
  offsetYLocal = glm::length(inPos - outPos) * 0.5f * heightScale;
  parabolaBeginPosL = Local(inPos);
  straightPosL0 = Local(outPos);
  straightPosL1 = parabolaBeginPosL;
  straightPer = 0;
  // For a chord of 10 and a heightScale of 0.5, the entry is at x = 5, the height is 2.5 and v0 is
  // (-10, 10, 0).
  v0 = Vector3(-2 * parabolaBeginPosL.x, 4 * offsetYLocal, 0);
}

CurveParabola::CurveParabola(const Vector3& inPos, Vector3 inDir, const Vector3& outPos, Vector3 outDir) {
  using Engine::Normalize;
  inDir = Normalize(inDir);
  outDir = Normalize(outDir);
  const Vector3 b = Normalize(-inDir - outDir);
  const Vector3 n = Normalize(glm::cross(inDir, outDir));
  const Vector3 y = Normalize(glm::cross(n, b));

  // True when the entry lies higher along y than the exit: the arch then comes first and the
  // straight part descends to the exit. Otherwise the straight part climbs to the arch.
  isInPoint = Engine::Approximately(Normalize(glm::cross(b, inPos - outPos)), n);
  const Engine::Ray ray = isInPoint ? Engine::Ray(inPos, -b) : Engine::Ray(outPos, b);
  const Engine::Plane plane =
      isInPoint ? Engine::Plane(glm::cross(n, outDir), outPos) : Engine::Plane(glm::cross(n, inDir), inPos);
  float enter = 0;
  Vector3 origin(0);
  if (plane.Raycast(ray, enter)) {
    // The ray spans the arch's chord, so half its length is the centre.
    origin = ray.GetPoint(enter * 0.5f);
  } else {
    Engine::Debug::LogError("Plane ray cast failed");
  }
  l2wMatri = Frame(b, y, n, origin);

  float sx = 0, sy = 0;
  if (isInPoint) {
    parabolaBeginPosL = Local(inPos);
    straightPosL0 = Vector3(-parabolaBeginPosL.x, parabolaBeginPosL.y, parabolaBeginPosL.z);
    straightPosL1 = Local(outPos);
    const Vector3 d = LocalDir(inDir);
    sx = d.x;
    sy = d.y;
  } else {
    // The arch is symmetric about the origin, so its start mirrors the exit.
    parabolaBeginPosL = -Local(outPos);
    straightPosL0 = Local(inPos);
    straightPosL1 = parabolaBeginPosL;
    const Vector3 d = LocalDir(outDir);
    sx = d.x;
    sy = -d.y;
  }
  v0.x = -2 * parabolaBeginPosL.x;
  v0.y = sy / sx * v0.x;
  v0.z = 0;
  offsetYLocal = v0.y / 4;
  // The straight part's x extent relative to the arch's: 4 against 6 gives 0.667, so it takes 0.4
  // of the progress.
  straightPer = (straightPosL1.x - straightPosL0.x) / v0.x;
}

CurveParabola::Vector3 CurveParabola::Local(const Vector3& p) const {
  return Vector3(Engine::Inverse(l2wMatri) * Engine::Vector4(p, 1));
}

CurveParabola::Vector3 CurveParabola::LocalDir(const Vector3& d) const {
  return Vector3(Engine::Inverse(l2wMatri) * Engine::Vector4(d, 0));
}

float CurveParabola::TotalTime(float speed) const {
  const float length = glm::length(straightPosL1 - straightPosL0);
  if (straightPer == 0) return length / speed;
  // Scales the straight part's time up by its share of the progress; a share of 0.4 makes the
  // whole 2.5 times as long.
  return length / speed / (straightPer / (straightPer + 1));
}

}  // namespace Game
