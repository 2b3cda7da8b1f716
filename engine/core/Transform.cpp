/*
 * Keeps each node's pose local to its parent and works out world values on demand by walking up
 * the parent chain; nothing is cached. World setters convert into the parent's space and end in
 * the local setters, which mark the subtree changed and then call OnLocalPoseChanged. SetParent
 * keeps three things in step: the parent link, the child lists and the scene's root list, which
 * holds the nodes without a parent. Components hear of a move before and after it.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-6 rounds up to exactly 360
// when 360 is added, and the last test turns that into 0.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

// Goes depth first, a node's own components before its children's; components being destroyed or
// not yet awoken are skipped.
void NotifyParentChanged(Transform* t, bool before) {
  for (const auto& c : t->gameObject()->Components()) {
    if (c->IsDestroying() || !c->WasAwoken()) continue;
    if (before)
      c->OnBeforeTransformParentChanged();
    else
      c->OnTransformParentChanged();
  }
  for (Transform* child : t->Children()) NotifyParentChanged(child, before);
}

void NotifyChildrenChanged(Transform* t) {
  if (!t) return;
  for (const auto& c : t->gameObject()->Components())
    if (!c->IsDestroying() && c->WasAwoken()) c->OnTransformChildrenChanged();
}

}  // namespace

Quaternion EulerToQuaternion(const Vector3& e) {
  const Vector3 r = glm::radians(e);
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;  // Z first, then X, then Y
}

Vector3 QuaternionToEuler(const Quaternion& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // This entry is -sin(x). Rounding can push it just past 1, where asin would give NaN, hence the
  // clamp.
  const float r12 = m[2][1];
  const float sx = std::clamp(-r12, -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  // Within about 0.26 degrees of straight up or down, cos(x) nears 0 and both arguments of each
  // atan2 vanish with it.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole yaw into Y.
    z = 0;
    // With z at 0 the first column is (cos y, 0, -sin y), which gives y back.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Transform::Transform() { SetName(""); }
// Copies the local pose only; the parent and children of the original are not taken over.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}
Transform::~Transform() = default;

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkChanged();
  OnLocalPoseChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalised so that repeated products don't drift from unit length, which the matrix conversion
  // relies on.
  localRotation_ = glm::normalize(q);
  MarkChanged();
  OnLocalPoseChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkChanged();
  OnLocalPoseChanged();
}

// Translation * rotation * scale: a point is scaled first, then rotated, then moved.
Matrix4x4 Transform::LocalMatrix() const {
  Matrix4x4 m = glm::translate(Matrix4x4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  m = glm::scale(m, localScale_);
  return m;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  return parent_ ? parent_->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}
Matrix4x4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

// A node's own rotation and scale don't move its origin, so the parent's matrix is enough.
Vector3 Transform::Position() const {
  return parent_ ? Vector3(parent_->LocalToWorldMatrix() * Vector4(localPosition_, 1.0f)) : localPosition_;
}
void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? Vector3(parent_->WorldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}
Quaternion Transform::Rotation() const {
  return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}
void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}
// A product per axis that ignores rotation between the levels: 2 under a parent of 3 gives 6.
Vector3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::SetForward(const Vector3& f) {
  if (glm::length(f) < 1e-6f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(f), Vector3(0, 1, 0)));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(WorldToLocalMatrix() * Vector4(p, 1.0f));
}
// With w = 0 the translation drops out, while rotation and scale still apply.
Vector3 Transform::TransformVector(const Vector3& v) const {
  return Vector3(LocalToWorldMatrix() * Vector4(v, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(WorldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& d, bool worldSpace) {
  SetPosition(Position() + (worldSpace ? d : TransformDirection(d)));
}

// A world turn multiplies on the left of the world rotation, a local one on the right of the local
// rotation.
void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  const Quaternion r = EulerToQuaternion(eulerDegrees);
  if (worldSpace)
    SetRotation(r * Rotation());
  else
    SetLocalRotation(localRotation_ * r);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + r * (Position() - point));
  SetRotation(r * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 d = target - Position();
  if (glm::length(d) < 1e-6f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(d), worldUp));
}

Transform* Transform::Root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// A node counts as its own child here; SetParent relies on that to refuse a cycle.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  if (parent && parent->IsChildOf(this)) {
    Debug::LogError("Cannot set the parent of '" + gameObject()->Name() +
                    "': the new parent is the object itself or one of its children.");
    return false;
  }
  // Read before the links change; afterwards these would be worked out against the new parent.
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  const Vector3 worldScale = LossyScale();

  NotifyParentChanged(this, true);
  OnBeforeReparent();
  Transform* oldParent = parent_;
  GameObject* go = gameObject();
  if (oldParent) {
    auto& siblings = oldParent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    World::Get().SceneRootRemove(go->GetScene(), go);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    go->SetSceneRecursive(parent->gameObject()->GetScene());
  } else {
    Scene* scene = go->GetScene();
    World::Get().SceneRootAdd(scene, go);
  }

  // Solves for the local pose that gives the old world pose: world scale 6 under a parent scale of
  // 2 becomes 3, and a parent axis of 0 gives 0 instead of a division by zero. Without the flag
  // the local values stay, so the object moves with its new parent.
  if (worldPositionStays) {
    localPosition_ = parent ? Vector3(parent->WorldToLocalMatrix() * Vector4(worldPos, 1.0f)) : worldPos;
    localRotation_ = parent ? glm::normalize(glm::inverse(parent->Rotation()) * worldRot) : worldRot;
    const Vector3 ps = parent ? parent->LossyScale() : Vector3(1.0f);
    localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                          ps.z != 0 ? worldScale.z / ps.z : 0);
  }
  MarkChanged();
  OnLocalPoseChanged();
  OnAfterReparent(worldPositionStays);

  NotifyParentChanged(this, false);
  NotifyChildrenChanged(oldParent);
  NotifyChildrenChanged(parent);
  // Comes last, once links, pose and callbacks are done; a root counts as having an active parent.
  go->RefreshActive(parent ? parent->gameObject()->ActiveInHierarchy() : true);
  return true;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    Debug::LogError("Transform child out of bounds");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    const auto& roots = gameObject()->GetScene()->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  // The index applies to the list without this node: in [A, B, C], moving A to 1 gives [B, A, C],
  // and 3 is clamped to 2, the end.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
  NotifyChildrenChanged(parent_);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->ChildCount() : 0); }

// Takes the first child of that name at each step and never backtracks to a later one of the same
// name. Empty steps are skipped, so "A//B" equals "A/B", and an empty path returns this node.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (step.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->Name() == step) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

// SetParent takes the child out of children_, so the loop re-reads the list instead of iterating
// over it.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// Writes the fields directly: neither MarkChanged nor OnLocalPoseChanged runs.
void Transform::CopyPoseFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
}

// Descends because a change here alters the world pose of every descendant.
void Transform::MarkChanged() {
  hasChanged_ = true;
  for (Transform* c : children_) c->MarkChanged();
}

// Cuts only the link to the parent, with no callbacks and no entry in the scene's roots.
void Transform::Unlink() {
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    parent_ = nullptr;
  }
}

}  // namespace Engine
