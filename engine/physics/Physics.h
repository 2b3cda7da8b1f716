#pragma once
// Physics stand-in: colliders (box, sphere, capsule, plane, triangle mesh; solid or
// trigger) on the layers
// of their objects, simple rigid bodies, trigger and collision enter/stay/exit
// raised from overlaps once per fixed step, and raycasts and overlap queries
// against layer masks.
//
// The simulation runs in the world's fixed-step hooks, after FixedUpdate. Bodies
// move by their velocity (and gravity) but are not pushed apart: contacts are
// reported, not resolved. A pair of colliders reports trigger events when either is
// a trigger; two solid colliders report collision events when at least one of them
// has a rigid body. Plane and mesh colliders answer rays exactly; their overlaps
// with other shapes are judged by world bounds. Events go to every component of each collider's object (and
// of the rigid body's object when the body sits on a parent), disabled ones included. A pair that ends
// because a collider was disabled, deactivated or destroyed gets its exit event on the sides that are still
// alive. Main thread only.

#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"

namespace Engine {

class Rigidbody;
struct Ray;
struct RaycastHit;

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool t) { isTrigger_ = t; }
  // Local offset of the shape's centre from the transform.
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; }

  // The rigid body on this object or the nearest parent, or null.
  Rigidbody* AttachedRigidbody() const;
  // A ray against this collider alone (a ray that starts inside it does not hit it).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  // World-space bounds of the shape.
  void GetBounds(Vector3& min, Vector3& max) const;
  // The point of the world-space bounds nearest to `point`: the point itself when it is
  // inside them.
  Vector3 ClosestPointOnBounds(const Vector3& point) const;

  enum class Kind { Box, Sphere, Capsule, Plane, Mesh };
  virtual Kind ShapeKind() const = 0;

  // Shapes the simulation does not build itself (planes, meshes) answer these: the
  // world-space hit of a ray at a distance above 0, and their world bounds.
  virtual bool RaycastShape(const Ray& /*ray*/, float& /*distance*/, Vector3& /*normal*/) const {
    return false;
  }
  virtual void ShapeBounds(Vector3& min, Vector3& max) const { min = max = Vector3(0); }

 protected:
  Collider();
  Collider(const Collider& other);

  friend class Physics;  // registers the content fields
  bool isTrigger_ = false;
  Vector3 center_{0, 0, 0};
};

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  Kind ShapeKind() const override { return Kind::Box; }
  const Vector3& Size() const { return size_; }
  void SetSize(const Vector3& s) { size_ = s; }

 private:
  friend class Physics;
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  Kind ShapeKind() const override { return Kind::Sphere; }
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }

 private:
  friend class Physics;
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  Kind ShapeKind() const override { return Kind::Capsule; }
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  // Total height, caps included.
  float Height() const { return height_; }
  void SetHeight(float h) { height_ = h; }
  // Axis of the capsule in local space: 0 = X, 1 = Y, 2 = Z.
  int Direction() const { return direction_; }
  void SetDirection(int d) { direction_ = (d >= 0 && d <= 2) ? d : 1; }

 private:
  friend class Physics;
  friend class CharacterController;  // registers the capsule's fields as its own
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A flat rectangle in the local x-z plane (the engine's plane object is 10 x 10),
// centred at `center`; rays hit it from either side.
class PlaneCollider : public Collider {
 public:
  PlaneCollider() = default;
  Kind ShapeKind() const override { return Kind::Plane; }
  const Vector2& Size() const { return size_; }
  void SetSize(const Vector2& s) { size_ = s; }
  bool RaycastShape(const Ray& ray, float& distance, Vector3& normal) const override;
  void ShapeBounds(Vector3& min, Vector3& max) const override;

 private:
  friend class Physics;
  Vector2 size_{10, 10};
};

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  bool CanDisable() const override { return false; }
  const Vector3& Velocity() const { return velocity_; }
  void SetVelocity(const Vector3& v) { velocity_ = v; }
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool k) { isKinematic_ = k; }
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool g) { useGravity_ = g; }
  float Mass() const { return mass_; }
  void SetMass(float m) { mass_ = m > 0 ? m : mass_; }
  void MovePosition(const Vector3& p);

 private:
  friend class Physics;
  Vector3 velocity_{0, 0, 0};
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1.0f;
};

// What a collision event reports to one side: the other collider and its object.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Vector3 relativeVelocity{0, 0, 0};
  // A point between the two shapes, for effects placed at the contact.
  Vector3 point{0, 0, 0};
};

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length
  Ray() = default;
  Ray(const Vector3& o, const Vector3& d);
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  Transform* transform() const { return collider ? collider->transform() : nullptr; }
  Rigidbody* rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kAllLayers = -1;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The closest hit of the ray on an active collider whose object's layer is in
  // `layerMask`. `hit` may be null.
  static bool Raycast(const Ray& ray, RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                      float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into `hits` (cleared first; its storage is reused, so a caller casting
  // many rays allocates once).
  static void RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Many rays against the same colliders, for sampling many points at once: every hit
  // of ray i goes to `onHit(i, hit)`, ray by ray, a ray's hits in collider order (not
  // by distance). The colliders and their shapes are taken once for the whole batch, so
  // `onHit` must not move, add or remove colliders.
  using BatchHit = std::function<void(std::size_t ray, const RaycastHit& hit)>;
  static void RaycastAllBatch(std::span<const Ray> rays, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers, const BatchHit& onHit);
  // Active colliders overlapping the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(
      const Vector3& center, float radius, int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Whether queries hit triggers when they say UseGlobal (default true).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static Vector3 Gravity();
  static void SetGravity(const Vector3& g);
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // One simulation step of `dt` seconds; the fixed-step hook runs this.
  static void Simulate(float dt);
  // Registers the physics component types by name for templates and AddComponent.
  static void RegisterComponentTypes();
};

}  // namespace Engine
