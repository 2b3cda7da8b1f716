#pragma once
// A capsule that moves by script instead of by the simulation: Move slides it across and
// then up or down, each leg until the first solid collider ahead (a ray from its centre,
// stopped its reach and the skin width short of the hit), and reports which sides were
// blocked. The stand-in neither steps up nor slides along slopes; it is a capsule to the queries
// and the contact events like any other. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/physics/Physics.h"

namespace Engine {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

class CharacterController : public CapsuleCollider {
 public:
  CharacterController() = default;
  // Names the type (with its content fields) for content.
  static void RegisterComponentType();

  // Moves by `motion` (world units) up to the first solid collider in the way and
  // returns the blocked sides. A zero motion moves nothing and reports nothing.
  CollisionFlags Move(const Vector3& motion);
  // Moves horizontally at `speed` (units per second) for this frame while gravity pulls
  // it down; true when it ends the move on the ground.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded() const {
    return (static_cast<int>(flags_) & static_cast<int>(CollisionFlags::Below)) != 0;
  }
  CollisionFlags collisionFlags() const { return flags_; }
  // Distance moved by the last move, per second of that frame.
  const Vector3& velocity() const { return velocity_; }

  float SlopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  float StepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset) { stepOffset_ = offset >= 0 ? offset : 0; }
  float SkinWidth() const { return skinWidth_; }
  void SetSkinWidth(float width) { skinWidth_ = width >= 0 ? width : 0; }

 private:
  CollisionFlags Slide(const Vector3& motion);

  float slopeLimit_ = 45.0f;
  float stepOffset_ = 0.3f;
  float skinWidth_ = 0.08f;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_{0, 0, 0};
  float fallSpeed_ = 0;
  std::vector<RaycastHit> hits_;  // reused by each move
};

}  // namespace Engine
