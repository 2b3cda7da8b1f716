#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {

void CharacterController::RegisterComponentType() {
  ComponentRegistry::Register<CharacterController>("CharacterController")
      .Field<Vector3>("center", &CharacterController::center_)
      .Field<float>("radius", &CapsuleCollider::radius_)
      .Field<float>("height", &CapsuleCollider::height_)
      .Field<float>("slopeLimit", &CharacterController::slopeLimit_)
      .Field<float>("stepOffset", &CharacterController::stepOffset_)
      .Field<float>("skinWidth", &CharacterController::skinWidth_);
}

// One straight leg of a move: slides up to the first solid collider ahead and returns the
// side it blocked.
CollisionFlags CharacterController::Slide(const Vector3& motion) {
  const float length = glm::length(motion);
  if (!(length > 0)) return CollisionFlags::None;
  Transform* t = transform();
  const Vector3 direction = motion / length;
  const Vector3 centre = t->TransformPoint(center_);
  // How far the capsule reaches from its centre along the motion (its axis is up).
  const float extent = (std::max(Height() * 0.5f, Radius()) - Radius()) * std::fabs(direction.y) + Radius();
  const float reach = length + extent + skinWidth_;

  // The nearest solid collider ahead that is not one of this object's own.
  hits_.clear();
  Physics::RaycastAll(Ray(centre, direction), hits_, reach, Physics::kAllLayers,
                      QueryTriggerInteraction::Ignore);
  const RaycastHit* block = nullptr;
  for (const RaycastHit& hit : hits_)
    if (hit.collider->gameObject() != gameObject() && (!block || hit.distance < block->distance))
      block = &hit;

  float travel = length;
  CollisionFlags side = CollisionFlags::None;
  if (block) {
    travel = std::clamp(block->distance - extent - skinWidth_, 0.0f, length);
    // A surface no steeper than the slope limit is ground; one facing down is a ceiling.
    const float groundCos = std::cos(glm::radians(std::clamp(slopeLimit_, 0.0f, 90.0f)));
    side = CollisionFlags::Sides;
    if (block->normal.y >= groundCos)
      side = CollisionFlags::Below;
    else if (block->normal.y <= -groundCos)
      side = CollisionFlags::Above;
  }
  t->SetPosition(t->Position() + direction * travel);
  return side;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  const Vector3 start = transform()->Position();
  // Across first, then up or down, so walking on the ground still finds the ground.
  const int across = static_cast<int>(Slide(Vector3(motion.x, 0, motion.z)));
  const int vertical = static_cast<int>(Slide(Vector3(0, motion.y, 0)));
  flags_ = static_cast<CollisionFlags>(across | vertical);
  const float dt = Time::DeltaTime();
  velocity_ = dt > 0 ? (transform()->Position() - start) / dt : Vector3(0);
  return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  const float dt = Time::DeltaTime();
  fallSpeed_ = isGrounded() ? 0.0f : fallSpeed_ + Physics::Gravity().y * dt;
  // Pressing down a little while grounded keeps contact with the ground below.
  const float down = isGrounded() ? -skinWidth_ : fallSpeed_ * dt;
  Move(Vector3(speed.x * dt, down, speed.z * dt));
  if (isGrounded()) fallSpeed_ = 0;
  return isGrounded();
}

}  // namespace Engine
