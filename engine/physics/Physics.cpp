/*
 * Keeps a list of the live colliders and uses it for two jobs: a simulation step that raises
 * contact events, and ray and overlap queries. Colliders enter the list in their constructors and
 * leave it in their destructor, and adding one hooks the step into the world if needed. A step
 * moves the bodies, turns the active colliders into world-space shapes, tests them in pairs,
 * compares the result with the last step's contacts and then delivers events. Queries walk the
 * same list and build shapes from the current transforms, so they need no step first.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// ---------------------------------------------------------------------------------
// World-space shapes

struct Shape {
  // The kind decides which of the fields below hold meaningful values; min and max are filled for
  // every kind.
  Collider::Kind kind = Collider::Kind::Sphere;
  Vector3 center{0};   // sphere and box centre; capsule midpoint
  float radius = 0;    // sphere and capsule
  Vector3 a{0}, b{0};  // capsule segment
  glm::mat3 axes{1};   // box axes (unit columns)
  Vector3 half{0};     // box half extents
  // World-axis-aligned bounds, used for the cheap first test and as the whole overlap test for
  // planes and meshes.
  Vector3 min{0}, max{0};
};

// The largest axis wins, so a sphere under uneven scale stays a sphere: radius 0.5 under scale (1,
// -3, 2) becomes 1.5. Taking absolute values keeps mirrored objects from getting a negative
// radius.
float MaxAbs(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Bakes the collider's current transform into a world-space shape. The result is a snapshot: it
// goes stale as soon as the object moves, which is why the step builds shapes after moving bodies
// and queries build them anew.
Shape MakeShape(const Collider& c) {
  Shape s;
  s.kind = c.ShapeKind();
  const Transform* t = c.transform();
  const Vector3 scale = t->LossyScale();
  const Quaternion rot = t->Rotation();
  s.center = t->TransformPoint(c.Center());
  switch (s.kind) {
    case Collider::Kind::Plane:
    case Collider::Kind::Mesh:
      // Planes and meshes supply just their bounds here. Rays against them go through RaycastShape
      // instead, so nothing but the bounds and their middle is needed.
      c.ShapeBounds(s.min, s.max);
      s.center = (s.min + s.max) * 0.5f;
      break;
    case Collider::Kind::Sphere: {
      s.radius = static_cast<const SphereCollider&>(c).Radius() * MaxAbs(scale);
      s.min = s.center - Vector3(s.radius);
      s.max = s.center + Vector3(s.radius);
      break;
    }
    case Collider::Kind::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      const int d = cap.Direction();
      // The two axes across the capsule. For direction 1 (Y) they are 2 (Z) and 0 (X), and the
      // larger of their scales widens the radius.
      const int o1 = (d + 1) % 3, o2 = (d + 2) % 3;
      s.radius = cap.Radius() * std::max(std::abs(scale[o1]), std::abs(scale[o2]));
      // Height includes both caps, so the core segment is what remains after taking off the radius
      // at each end. Height 2 with radius 0.5 gives a half segment of 0.5; height 0.5 would give a
      // negative one and is clamped to 0, which leaves a sphere.
      const float halfSeg = std::max(0.0f, cap.Height() * std::abs(scale[d]) * 0.5f - s.radius);
      Vector3 axis(0);
      axis[d] = 1;
      axis = glm::normalize(rot * axis);
      s.a = s.center - axis * halfSeg;
      s.b = s.center + axis * halfSeg;
      s.min = glm::min(s.a, s.b) - Vector3(s.radius);
      s.max = glm::max(s.a, s.b) + Vector3(s.radius);
      break;
    }
    case Collider::Kind::Box: {
      const auto& box = static_cast<const BoxCollider&>(c);
      s.axes = glm::mat3_cast(glm::normalize(rot));
      s.half = glm::abs(box.Size() * scale) * 0.5f;
      Vector3 ext(0);
      // Projects the rotated half extents onto the world axes. A unit cube turned 45 degrees about
      // Y reaches 0.5 * 0.707 twice along X, so its bounds extend about 0.707 from the centre.
      for (int i = 0; i < 3; ++i) ext += glm::abs(s.axes[i]) * s.half[i];
      s.min = s.center - ext;
      s.max = s.center + ext;
      break;
    }
  }
  return s;
}

// Touching bounds count as overlapping, so shapes that meet exactly still reach the precise test.
bool BoundsOverlap(const Shape& x, const Shape& y) {
  return x.min.x <= y.max.x && y.min.x <= x.max.x && x.min.y <= y.max.y && y.min.y <= x.max.y &&
         x.min.z <= y.max.z && y.min.z <= x.max.z;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment with no length, as in a capsule that has shrunk to a sphere, would divide by zero
  // below.
  if (len2 <= 1e-12f) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Closest points of two segments (the classic clamped solution).
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                           Vector3& c1, Vector3& c2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  // Spheres come in as segments whose ends coincide, so two spheres take this exit and either one
  // may take a branch below.
  if (a <= 1e-12f && e <= 1e-12f) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= 1e-12f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= 1e-12f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Near-parallel segments make the denominator vanish. Many pairs of points are then equally
      // close, so s starts at 0 and t is worked out from it.
      s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves its segment it is pinned to the nearer end, and s has to be solved again for
      // that end. Keeping the old s would give a point that is not the closest one.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

Vector3 ClosestOnBox(const Vector3& p, const Shape& box) {
  // The box axes are unit length and perpendicular, so the transpose is the inverse rotation. In
  // the box's own frame the nearest point is a plain clamp, and a point inside the box comes back
  // unchanged.
  const Vector3 local = glm::transpose(box.axes) * (p - box.center);
  const Vector3 clamped = glm::clamp(local, -box.half, box.half);
  return box.center + box.axes * clamped;
}

// The point of segment ab nearest to the box (distance to a convex set is convex
// along a line, so a ternary search finds it).
Vector3 SegmentPointNearestBox(const Vector3& a, const Vector3& b, const Shape& box) {
  auto dist2 = [&](float t) {
    const Vector3 p = a + (b - a) * t;
    const Vector3 q = ClosestOnBox(p, box);
    return glm::dot(p - q, p - q);
  };
  float lo = 0, hi = 1;
  // Each round keeps two thirds of the range, so 48 rounds shrink it to about 3.5e-9 of the
  // segment, finer than a float near 1 can resolve. When the segment crosses the box, any point
  // inside has distance 0 and will do.
  for (int i = 0; i < 48; ++i) {
    const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (dist2(m1) <= dist2(m2))
      hi = m2;
    else
      lo = m1;
  }
  return a + (b - a) * ((lo + hi) * 0.5f);
}

// Separating axis test: two boxes are apart exactly when some axis among the three face normals of
// each and the nine edge cross products shows a gap between their projections.
bool BoxesOverlap(const Shape& x, const Shape& y) {
  const Vector3 d = y.center - x.center;
  std::array<Vector3, 15> axes;
  int n = 0;
  for (int i = 0; i < 3; ++i) axes[static_cast<size_t>(n++)] = x.axes[i];
  for (int i = 0; i < 3; ++i) axes[static_cast<size_t>(n++)] = y.axes[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) axes[static_cast<size_t>(n++)] = glm::cross(x.axes[i], y.axes[j]);
  for (const Vector3& axis : axes) {
    if (glm::dot(axis, axis) < 1e-10f) continue;  // parallel edges: covered by the face axes
    float rx = 0, ry = 0;
    for (int i = 0; i < 3; ++i) {
      rx += x.half[i] * std::abs(glm::dot(x.axes[i], axis));
      ry += y.half[i] * std::abs(glm::dot(y.axes[i], axis));
    }
    // The cross products are not normalized, but both sides of the comparison scale with the axis
    // length, so the sign of the gap holds. Unrotated unit cubes with centres 1.5 apart on X
    // separate there, as 1.5 > 0.5 + 0.5. The small slack lets boxes that just touch count as
    // overlapping.
    if (std::abs(glm::dot(d, axis)) > rx + ry + 1e-6f) return false;
  }
  return true;
}

// Whether two shapes touch; `point` gets a point between them.
bool Overlap(const Shape& x, const Shape& y, Vector3& point) {
  using K = Collider::Kind;
  if (!BoundsOverlap(x, y)) return false;
  if (x.kind == K::Plane || x.kind == K::Mesh || y.kind == K::Plane || y.kind == K::Mesh) {
    // The middle of the shared part of both bounds: spans 0 to 2 and 1 to 3 on an axis share 1 to
    // 2 and give 1.5.
    point = (glm::max(x.min, y.min) + glm::min(x.max, y.max)) * 0.5f;
    return true;
  }
  if (x.kind == K::Box && y.kind == K::Box) {
    // Written before the test, so callers may use the point only when the result is true.
    point = (x.center + y.center) * 0.5f;
    return BoxesOverlap(x, y);
  }
  // Swaps the arguments so that the box comes first. Two boxes were handled above, so the second
  // call ends in the branch below and recursion stops there.
  if (y.kind == K::Box) return Overlap(y, x, point);
  if (x.kind == K::Box) {
    // y is a sphere or a capsule: its core is a segment (a point for a sphere).
    const Vector3 a = y.kind == K::Sphere ? y.center : y.a;
    const Vector3 b = y.kind == K::Sphere ? y.center : y.b;
    const Vector3 p = SegmentPointNearestBox(a, b, x);
    const Vector3 q = ClosestOnBox(p, x);
    point = q;
    // Compares squared distances to avoid a square root. If the core segment enters the box, p and
    // q coincide and the distance is about 0.
    return glm::dot(p - q, p - q) <= y.radius * y.radius + 1e-6f;
  }
  // Spheres are treated as capsules whose segment is a single point, so one segment test covers
  // sphere and capsule in every combination.
  const Vector3 xa = x.kind == K::Sphere ? x.center : x.a, xb = x.kind == K::Sphere ? x.center : x.b;
  const Vector3 ya = y.kind == K::Sphere ? y.center : y.a, yb = y.kind == K::Sphere ? y.center : y.b;
  Vector3 c1, c2;
  ClosestSegmentSegment(xa, xb, ya, yb, c1, c2);
  point = (c1 + c2) * 0.5f;
  const float r = x.radius + y.radius;
  return glm::dot(c1 - c2, c1 - c2) <= r * r + 1e-6f;
}

// ---------------------------------------------------------------------------------
// Rays

bool RaySphere(const Ray& ray, const Vector3& c, float r, float& t, Vector3& normal) {
  // Solves t*t + 2*b*t + cc = 0, which relies on the ray direction having unit length. From 5
  // units away, aimed at the centre of a sphere of radius 1: b = -5, cc = 24, disc = 1, so t = 4.
  const Vector3 m = ray.origin - c;
  const float b = glm::dot(m, ray.direction);
  const float cc = glm::dot(m, m) - r * r;
  if (cc <= 0) return false;  // starts inside
  // The start is outside, so pointing away from the centre means the sphere is behind the ray.
  if (b > 0) return false;
  const float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  normal = glm::normalize(ray.GetPoint(t) - c);
  return true;
}

// Inlined into its callers, so the distance and normal reach them in registers: a
// normal stored here and read back by a wider copy stalls as the store cannot be
// forwarded.
[[gnu::always_inline]] inline bool RayBox(const Ray& ray, const Shape& box, float& t, Vector3& normal) {
  // Moves the ray into the box's frame, where the box is three pairs of axis-aligned planes.
  // Rotation keeps lengths, so distances found there are world distances.
  const glm::mat3 inv = glm::transpose(box.axes);
  const Vector3 o = inv * (ray.origin - box.center);
  const Vector3 d = inv * ray.direction;
  float tmin = -Physics::kInfinity, tmax = Physics::kInfinity;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of planes can't be divided through. It misses if it runs outside
    // them, and otherwise this axis puts no limit on the hit.
    if (std::abs(d[i]) < 1e-9f) {
      if (o[i] < -box.half[i] || o[i] > box.half[i]) return false;
      continue;
    }
    float t1 = (-box.half[i] - o[i]) / d[i];
    float t2 = (box.half[i] - o[i]) / d[i];
    // The sign of the entry face: -1 for the face at -half, 1 once the swap shows the ray comes
    // from the other side.
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    // The last plane pair to be entered gives the hit distance and the face normal. For a unit box
    // at the origin and a ray from z = -5 along +Z, t1 is 4.5 and the normal is (0, 0, -1).
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0 || tmin <= 0) return false;  // parallel inside, or starts inside
  t = tmin;
  // Built whole: a store at a variable index followed by the whole vector's load stalls
  // the load (the store cannot be forwarded), which cost as much as the rest of the test.
  const Vector3 n(axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f);
  normal = box.axes * n;
  return true;
}

bool RayCapsule(const Ray& ray, const Shape& cap, float& t, Vector3& normal) {
  // Starting inside the capsule is no hit.
  const Vector3 nearest = ClosestOnSegment(ray.origin, cap.a, cap.b);
  // Needed because the parts below are tested separately: a ray starting in the middle section and
  // running along the axis would otherwise report the surface of an end sphere that lies within
  // the capsule.
  if (glm::dot(ray.origin - nearest, ray.origin - nearest) <= cap.radius * cap.radius) return false;
  float best = Physics::kInfinity;
  Vector3 bestN(0);
  float ts;
  Vector3 ns;
  // The capsule is the union of two end spheres and a cylinder, and the nearest entry among the
  // three is the hit.
  if (RaySphere(ray, cap.a, cap.radius, ts, ns) && ts < best) best = ts, bestN = ns;
  if (RaySphere(ray, cap.b, cap.radius, ts, ns) && ts < best) best = ts, bestN = ns;
  const Vector3 axisV = cap.b - cap.a;
  const float len = glm::length(axisV);
  if (len > 1e-6f) {
    const Vector3 u = axisV / len;
    const Vector3 m = ray.origin - cap.a;
    // Removing the parts along the axis reduces the cylinder to a circle in the plane across it,
    // so a quadratic gives the entry distance. The direction is no longer unit length there, hence
    // the factor A.
    const Vector3 dp = ray.direction - u * glm::dot(ray.direction, u);
    const Vector3 mp = m - u * glm::dot(m, u);
    const float A = glm::dot(dp, dp), B = 2 * glm::dot(dp, mp),
                C = glm::dot(mp, mp) - cap.radius * cap.radius;
    const float disc = B * B - 4 * A * C;
    // A near zero means the ray runs along the axis; it can then enter from outside just through
    // an end sphere, which is already tested.
    if (A > 1e-12f && disc >= 0) {
      const float t0 = (-B - std::sqrt(disc)) / (2 * A);
      const float along = glm::dot(m + ray.direction * t0, u);
      // Accepts the hit only between the two segment ends. Beyond them the infinite cylinder is
      // not part of the capsule.
      if (t0 > 0 && along >= 0 && along <= len && t0 < best) {
        best = t0;
        bestN = glm::normalize(ray.GetPoint(t0) - (cap.a + u * along));
      }
    }
  }
  if (best == Physics::kInfinity) return false;
  t = best;
  normal = bestN;
  return true;
}

[[gnu::always_inline]] inline bool RayShape(const Ray& ray, const Shape& s, float& t, Vector3& normal) {
  switch (s.kind) {
    case Collider::Kind::Sphere:
      return RaySphere(ray, s.center, s.radius, t, normal);
    case Collider::Kind::Box:
      return RayBox(ray, s, t, normal);
    case Collider::Kind::Capsule:
      return RayCapsule(ray, s, t, normal);
    case Collider::Kind::Plane:
    case Collider::Kind::Mesh:
      return false;  // the collider answers itself
  }
  return false;
}

// ---------------------------------------------------------------------------------
// The simulation

struct Contact {
  // Held as Refs because a contact is kept until the next step, and either collider may be
  // destroyed in between.
  Ref<Collider> a, b;
  // Whether the pair was a trigger pair when it was found. Simulate compares this between steps to
  // choose the event family.
  bool trigger = false;
  Vector3 point{0};
};

class PhysicsWorld {
 public:
  static PhysicsWorld& Get() {
    static PhysicsWorld w;
    return w;
  }

  // Runs from the Collider constructors, before the derived part exists, so it must not call the
  // virtual shape functions. The id is all it reads.
  void Add(Collider* c) {
    // Ids grow with every new object, so the list normally stays in id order by itself.
    if (!colliders_.empty() && colliders_.back()->GetInstanceID() > c->GetInstanceID()) sorted_ = false;
    colliders_.push_back(c);
    EnsureHooked();
  }
  // Erasing keeps the order of the rest, so the sorted flag stays valid.
  void Remove(Collider* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  }

  // World::Reset drops every hook; the next collider puts ours back.
  void EnsureHooked() {
    if (!World::FixedStepHooks().Contains(this, &PhysicsWorld::OnFixedStep))
      World::FixedStepHooks().Add(this, &PhysicsWorld::OnFixedStep);
  }
  void OnFixedStep() { Simulate(Time::FixedDeltaTime()); }

  // Every collider, in id order (creation order), active or not. Queries walk this
  // list in place: nothing they call adds or removes colliders.
  const std::vector<Collider*>& All() {
    if (!sorted_) {
      std::sort(colliders_.begin(), colliders_.end(),
                [](Collider* x, Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); });
      sorted_ = true;
    }
    return colliders_;
  }
  static bool IsActive(const Collider* c) {
    return c->gameObject() && c->IsAlive() && c->IsActiveAndEnabled();
  }
  std::vector<Collider*> Active() {
    std::vector<Collider*> out;
    out.reserve(colliders_.size());
    // Goes through All so that the result is in id order, which the pair keys in Simulate depend
    // on.
    for (Collider* c : All())
      if (IsActive(c)) out.push_back(c);
    return out;
  }

  bool Ignored(int l1, int l2) const {
    // Layers out of range are never ignored; the check also keeps the shift and the array index
    // valid.
    if (l1 < 0 || l1 > 31 || l2 < 0 || l2 > 31) return false;
    return ((ignore_[static_cast<size_t>(l1)] >> l2) & 1u) != 0;
  }
  void SetIgnored(int l1, int l2, bool ignore) {
    if (l1 < 0 || l1 > 31 || l2 < 0 || l2 > 31) return;
    // Sets the bit in both rows to keep the table symmetric, so Ignored can look up one row:
    // ignoring 8 and 9 sets bit 9 of row 8 and bit 8 of row 9.
    auto set = [&](int x, int y) {
      if (ignore)
        ignore_[static_cast<size_t>(x)] |= 1u << y;
      else
        ignore_[static_cast<size_t>(x)] &= ~(1u << y);
    };
    set(l1, l2);
    set(l2, l1);
  }

  void Simulate(float dt);

  bool hitTriggers = true;
  Vector3 gravity{0, -9.81f, 0};

 private:
  PhysicsWorld() = default;
  void Integrate(float dt);

  std::vector<Collider*> colliders_;
  bool sorted_ = true;
  // The pairs touching at the end of the last step, keyed by lower id then higher id. Comparing
  // them with a new step's pairs is what tells enter, stay and exit apart.
  std::map<std::pair<int, int>, Contact> contacts_;
  std::array<unsigned, 32> ignore_{};
};

enum class Phase { Enter, Stay, Exit };

// Every component of `go` (and of the body's object when it differs) hears the event.
void Deliver(Collider* self, Collider* other, bool trigger, Phase phase, const Vector3& point) {
  // A side that is gone or being destroyed hears nothing. The other collider may be null, as after
  // its destruction, so its uses below are guarded.
  if (IsNull(self) || self->IsDestroying()) return;
  // A collider on a child object also reports to the object holding its body. The check for a
  // different object prevents double delivery when both sit together.
  std::vector<GameObject*> targets{self->gameObject()};
  if (Rigidbody* rb = self->AttachedRigidbody(); rb && rb->gameObject() != self->gameObject())
    targets.push_back(rb->gameObject());
  Collision col;
  if (!trigger) {
    col.collider = other;
    col.gameObject = other ? other->gameObject() : nullptr;
    col.transform = other ? other->transform() : nullptr;
    col.rigidbody = other ? other->AttachedRigidbody() : nullptr;
    Rigidbody* mine = self->AttachedRigidbody();
    // The other body's velocity as seen from this one, with 0 for a side without a body. Moving at
    // (3, 0, 0) into something still gives (-3, 0, 0), and the other side gets the opposite.
    col.relativeVelocity =
        (col.rigidbody ? col.rigidbody->Velocity() : Vector3(0)) - (mine ? mine->Velocity() : Vector3(0));
    col.point = point;
  }
  for (GameObject* go : targets) {
    // Takes a copy of the component list as Refs, since a handler may add or remove components
    // while it is walked.
    std::vector<Ref<Component>> comps;
    for (const auto& c : go->Components()) comps.emplace_back(c.get());
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c || c->IsDestroying() || !c->WasAwoken()) continue;
      CallGuarded([&] {
        if (trigger) {
          if (phase == Phase::Enter)
            c->OnTriggerEnter(other);
          else if (phase == Phase::Stay)
            c->OnTriggerStay(other);
          else
            c->OnTriggerExit(other);
        } else {
          if (phase == Phase::Enter)
            c->OnCollisionEnter(col);
          else if (phase == Phase::Stay)
            c->OnCollisionStay(col);
          else
            c->OnCollisionExit(col);
        }
      });
    }
  }
}

// Finds bodies through their colliders, so a body without any collider is not moved. The test is
// on the object being active, not on the collider being enabled, so a body whose collider is
// disabled keeps moving.
void PhysicsWorld::Integrate(float dt) {
  std::vector<Rigidbody*> bodies;
  for (Collider* c : colliders_) {
    if (!c->gameObject() || !c->gameObject()->ActiveInHierarchy()) continue;
    Rigidbody* rb = c->AttachedRigidbody();
    // A body with several colliders would otherwise be moved once for each.
    if (rb && std::find(bodies.begin(), bodies.end(), rb) == bodies.end()) bodies.push_back(rb);
  }
  for (Rigidbody* rb : bodies) {
    if (rb->IsKinematic()) continue;
    // Velocity is updated before position, so gravity counts within the same step. With dt 0.02, a
    // body at rest reaches -0.1962 on Y and moves by -0.003924.
    if (rb->UseGravity()) rb->SetVelocity(rb->Velocity() + gravity * dt);
    // Leaves the transform of a body at rest untouched.
    if (rb->Velocity() != Vector3(0))
      rb->transform()->SetPosition(rb->transform()->Position() + rb->Velocity() * dt);
  }
}

void PhysicsWorld::Simulate(float dt) {
  // Must come first, so that the shapes below and the contacts found from them match the new
  // positions.
  Integrate(dt);
  const std::vector<Collider*> active = Active();
  std::vector<Shape> shapes;
  shapes.reserve(active.size());
  for (Collider* c : active) shapes.push_back(MakeShape(*c));

  std::map<std::pair<int, int>, Contact> now;
  for (size_t i = 0; i < active.size(); ++i) {
    // Starting at i + 1 visits each pair once and never pairs a collider with itself.
    for (size_t j = i + 1; j < active.size(); ++j) {
      Collider* x = active[i];
      Collider* y = active[j];
      const bool trigger = x->IsTrigger() || y->IsTrigger();
      Rigidbody* rx = x->AttachedRigidbody();
      Rigidbody* ry = y->AttachedRigidbody();
      if (rx && rx == ry) continue;  // parts of one body
      // Two solid colliders without bodies, such as floor and wall, report nothing. A trigger
      // needs no body on either side.
      if (!trigger && !rx && !ry) continue;
      if (Ignored(x->gameObject()->Layer(), y->gameObject()->Layer())) continue;
      Vector3 point;
      if (!Overlap(shapes[i], shapes[j], point)) continue;
      // The active list is in id order, so the lower id comes first in the key and the same pair
      // gets the same key at every step.
      now[{x->GetInstanceID(), y->GetInstanceID()}] =
          Contact{Ref<Collider>(x), Ref<Collider>(y), trigger, point};
    }
  }

  // Decide every event before delivering any: handlers may move, add or destroy.
  struct Event {
    Contact c;
    Phase phase;
  };
  std::vector<Event> events;
  for (auto& [key, c] : contacts_) {
    auto it = now.find(key);
    // A pair whose trigger setting changed counts as ended and begun: a solid contact that becomes
    // a trigger gets a collision exit here and a trigger enter below.
    if (it == now.end() || it->second.trigger != c.trigger) events.push_back({c, Phase::Exit});
  }
  for (auto& [key, c] : now) {
    auto it = contacts_.find(key);
    const bool existed = it != contacts_.end() && it->second.trigger == c.trigger;
    events.push_back({c, existed ? Phase::Stay : Phase::Enter});
  }
  // Stored before any handler runs, so code called from one already finds this step's contacts in
  // place.
  contacts_ = std::move(now);
  for (Event& e : events) {
    // Read when the event's turn comes, since a handler of an earlier event may have destroyed
    // either collider.
    Collider* a = e.c.a.Get();
    Collider* b = e.c.b.Get();
    Deliver(a, b, e.c.trigger, e.phase, e.c.point);
    Deliver(b, a, e.c.trigger, e.phase, e.c.point);
  }
}

bool QueryHitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide ||
         (q == QueryTriggerInteraction::UseGlobal && PhysicsWorld::Get().hitTriggers);
}

// Calls `f` for each active collider a ray query with this mask and trigger rule sees,
// in id order, without copying the list. The layer test comes first: it rules out most.
template <class F>
void ForEachQueried(int layerMask, QueryTriggerInteraction triggers, F&& f) {
  // Resolves UseGlobal once, before the walk, so the rule stays the same for the whole query.
  const bool withTriggers = QueryHitsTriggers(triggers);
  const LayerMask mask(layerMask);
  for (Collider* c : PhysicsWorld::Get().All()) {
    const GameObject* go = c->gameObject();
    if (!go || !mask.Has(go->Layer())) continue;
    if (!PhysicsWorld::IsActive(c) || (c->IsTrigger() && !withTriggers)) continue;
    f(c);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------

Collider::Collider() { PhysicsWorld::Get().Add(this); }
// Written out because an implicit copy would not enter the new collider in the list.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {
  PhysicsWorld::Get().Add(this);
}
// The list holds plain pointers, so a collider has to leave it before its memory goes.
Collider::~Collider() { PhysicsWorld::Get().Remove(this); }

// Looked up at each call and not cached, so adding a body or changing the parent takes effect at
// once.
Rigidbody* Collider::AttachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::GetBounds(Vector3& min, Vector3& max) const {
  const Shape s = MakeShape(*this);
  min = s.min;
  max = s.max;
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& point) const {
  Vector3 min;
  Vector3 max;
  GetBounds(min, max);
  return glm::clamp(point, min, max);
}

// Builds the shape anew for each call, and leaves hit untouched on a miss. RaycastAllBatch avoids
// that rebuilding for many rays.
bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!gameObject()) return false;
  float t;
  Vector3 n;
  const Kind kind = ShapeKind();
  const bool hitShape = (kind == Kind::Plane || kind == Kind::Mesh) ? RaycastShape(ray, t, n)
                                                                    : RayShape(ray, MakeShape(*this), t, n);
  if (!hitShape || t > maxDistance) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = n;
  return true;
}

bool PlaneCollider::RaycastShape(const Ray& ray, float& distance, Vector3& normal) const {
  const Transform* t = transform();
  const Vector3 origin = t->TransformPoint(center_);
  const Vector3 up = glm::normalize(t->Rotation() * Vector3(0, 1, 0));
  const float denom = glm::dot(ray.direction, up);
  if (std::abs(denom) < 1e-9f) return false;
  // The distance along the ray to the infinite plane. From 3 units above, looking straight down,
  // this is -3 / -1 = 3.
  const float d = glm::dot(origin - ray.origin, up) / denom;
  if (d <= 0) return false;
  // Inside the rectangle, measured in the plane's own axes (scale stretches it).
  const Vector3 local = t->InverseTransformPoint(ray.GetPoint(d)) - center_;
  // The inverse transform has undone the scale, so the unscaled size applies. The y of the size
  // runs along local Z, and the slack keeps hits exactly on the edge.
  if (std::abs(local.x) > size_.x * 0.5f + 1e-5f || std::abs(local.z) > size_.y * 0.5f + 1e-5f) return false;
  distance = d;
  // Turns the normal toward the side the ray came from.
  normal = denom < 0 ? up : -up;
  return true;
}

void PlaneCollider::ShapeBounds(Vector3& min, Vector3& max) const {
  const Transform* t = transform();
  // Starts with inverted bounds, so the first corner replaces both ends. The four transformed
  // corners are enough, as the rectangle is flat and convex.
  min = Vector3(Physics::kInfinity);
  max = Vector3(-Physics::kInfinity);
  for (float sx : {-0.5f, 0.5f}) {
    for (float sz : {-0.5f, 0.5f}) {
      const Vector3 p = t->TransformPoint(center_ + Vector3(sx * size_.x, 0, sz * size_.y));
      min = glm::min(min, p);
      max = glm::max(max, p);
    }
  }
}

// Takes effect at once and leaves the velocity as it was; nothing between the old and new position
// is tested.
void Rigidbody::MovePosition(const Vector3& p) { transform()->SetPosition(p); }

Ray::Ray(const Vector3& o, const Vector3& d) : origin(o) {
  // The ray tests need a unit direction, and it makes distances world units. A direction too short
  // to normalize falls back to +Z instead of dividing by zero.
  direction = glm::length(d) > 1e-12f ? glm::normalize(d) : Vector3(0, 0, 1);
}

void Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  hits.clear();
  ForEachQueried(layerMask, triggers, [&](Collider* c) {
    RaycastHit h;
    if (c->Raycast(ray, h, maxDistance)) hits.push_back(h);
  });
  // The walk is in id order and the sort is stable, so hits at equal distance stay in id order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  RaycastAll(ray, hits, maxDistance, layerMask, triggers);
  return hits;
}

void Physics::RaycastAllBatch(std::span<const Ray> rays, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers, const BatchHit& onHit) {
  struct Candidate {
    Collider* collider;
    Shape shape;  // for the shapes the simulation builds itself
    bool ownShape;
  };
  // Filters the colliders and builds their shapes once, so the cost of reading transforms does not
  // grow with the number of rays.
  std::vector<Candidate> candidates;
  ForEachQueried(layerMask, triggers, [&](Collider* c) {
    const Collider::Kind kind = c->ShapeKind();
    const bool ownShape = kind == Collider::Kind::Plane || kind == Collider::Kind::Mesh;
    candidates.push_back({c, ownShape ? Shape{} : MakeShape(*c), ownShape});
  });
  if (candidates.empty()) return;
  for (std::size_t i = 0; i < rays.size(); ++i) {
    const Ray& ray = rays[i];
    for (const Candidate& c : candidates) {
      // The shape writes its normal straight into the hit: copying it over from a
      // local of its own stalled on the copy's load.
      RaycastHit h;
      float t;
      // Calls the shape tests directly, because Collider::Raycast would build the shape again for
      // every ray.
      const bool hit =
          c.ownShape ? c.collider->RaycastShape(ray, t, h.normal) : RayShape(ray, c.shape, t, h.normal);
      if (!hit || t > maxDistance) continue;
      h.collider = c.collider;
      h.distance = t;
      h.point = ray.GetPoint(t);
      onHit(i, h);
    }
  }
}

bool Physics::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // The nearest hit; on a tie the first collider in id order, as RaycastAll sorts them.
  RaycastHit best;
  bool found = false;
  ForEachQueried(layerMask, triggers, [&](Collider* c) {
    RaycastHit h;
    // The strict comparison keeps the earlier collider when two hits are equally far.
    if (c->Raycast(ray, h, maxDistance) && (!found || h.distance < best.distance)) {
      best = h;
      found = true;
    }
  });
  // On a miss the caller's hit keeps its old contents.
  if (found && hit) *hit = best;
  return found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  // Stands in for a collider as a world-space sphere, so the pair test of the simulation serves
  // here too. Planes and meshes are therefore matched by their bounds.
  Shape probe;
  probe.kind = Collider::Kind::Sphere;
  probe.center = center;
  probe.radius = radius;
  probe.min = center - Vector3(radius);
  probe.max = center + Vector3(radius);
  std::vector<Collider*> out;
  ForEachQueried(layerMask, triggers, [&](Collider* c) {
    Vector3 p;
    if (Overlap(MakeShape(*c), probe, p)) out.push_back(c);
  });
  return out;
}

bool Physics::QueriesHitTriggers() { return PhysicsWorld::Get().hitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().hitTriggers = hit; }
Vector3 Physics::Gravity() { return PhysicsWorld::Get().gravity; }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Get().gravity = g; }
void Physics::IgnoreLayerCollision(int l1, int l2, bool ignore) {
  PhysicsWorld::Get().SetIgnored(l1, l2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int l1, int l2) { return PhysicsWorld::Get().Ignored(l1, l2); }
void Physics::Simulate(float dt) { PhysicsWorld::Get().Simulate(dt); }

// Binds each name to a member, with center and isTrigger repeated for every collider type.
// Velocity is not registered, so it is left out of the named fields of a body.
void Physics::RegisterComponentTypes() {
  ComponentRegistry::Register<BoxCollider>("BoxCollider")
      .Field<bool>("isTrigger", &BoxCollider::isTrigger_)
      .Field<Vector3>("center", &BoxCollider::center_)
      .Field<Vector3>("size", &BoxCollider::size_);
  ComponentRegistry::Register<SphereCollider>("SphereCollider")
      .Field<bool>("isTrigger", &SphereCollider::isTrigger_)
      .Field<Vector3>("center", &SphereCollider::center_)
      .Field<float>("radius", &SphereCollider::radius_);
  ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider")
      .Field<bool>("isTrigger", &CapsuleCollider::isTrigger_)
      .Field<Vector3>("center", &CapsuleCollider::center_)
      .Field<float>("radius", &CapsuleCollider::radius_)
      .Field<float>("height", &CapsuleCollider::height_)
      .Field<int>("direction", &CapsuleCollider::direction_);
  ComponentRegistry::Register<PlaneCollider>("PlaneCollider")
      .Field<bool>("isTrigger", &PlaneCollider::isTrigger_)
      .Field<Vector3>("center", &PlaneCollider::center_)
      .Field<Vector2>("size", &PlaneCollider::size_);
  ComponentRegistry::Register<Rigidbody>("Rigidbody")
      .Field<bool>("isKinematic", &Rigidbody::isKinematic_)
      .Field<bool>("useGravity", &Rigidbody::useGravity_)
      .Field<float>("mass", &Rigidbody::mass_);
}

}  // namespace Engine
