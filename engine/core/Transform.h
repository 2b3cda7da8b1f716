#pragma once
// Transforms: the parent/child tree of scene objects with real matrix math.
// Positions are in engine units, rotations are quaternions, Euler angles are degrees
// applied in the engine's fixed order: Z first, then X, then Y. Forward is +Z, up +Y,
// right +X. Main thread only.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// Degrees in, quaternion out, with the engine's Z-X-Y order.
Quaternion EulerToQuaternion(const Vector3& degrees);
// Euler angles in [0, 360) for a rotation, inverse of EulerToQuaternion.
Vector3 QuaternionToEuler(const Quaternion& q);

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  bool CanDisable() const override { return false; }

  // Local pose, relative to the parent.
  const Vector3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 LocalEulerAngles() const { return QuaternionToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(EulerToQuaternion(e)); }

  // World pose.
  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 EulerAngles() const { return QuaternionToEuler(Rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(EulerToQuaternion(e)); }
  Vector3 LossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Matrix4x4 LocalMatrix() const;
  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const;

  Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
  Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
  Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
  void SetForward(const Vector3& f);

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& d, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));

  // The tree.
  Transform* Parent() const { return parent_; }
  Transform* Root() const;
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local
  // pose is. Refuses (and returns false) when `parent` is this transform or below it.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;
  // "a/b/c" below this transform, by child names; null when a step is missing.
  Transform* Find(std::string_view path) const;
  void DetachChildren();

  // Set by any change of this transform's pose or of an ancestor's (and by re-parenting),
  // and true for a new transform; only code clears it.
  bool hasChanged() const { return hasChanged_; }
  void SetHasChanged(bool changed) { hasChanged_ = changed; }

  // A replacement transform (a rect transform) takes over the pose and the tree.
  virtual void CopyPoseFrom(const Transform& other);

 protected:
  Transform(const Transform& other);
  // A change of the local pose; rect transforms refresh their layout here.
  virtual void OnLocalPoseChanged() {}
  // Around the move to another parent, before anything is notified: rect transforms
  // keep their anchored positions through it.
  virtual void OnBeforeReparent() {}
  virtual void OnAfterReparent(bool /*worldPositionStays*/) {}

 private:
  friend class GameObject;
  friend class World;
  friend GameObject* Instantiate(const GameObject*, Transform*, bool);
  void Unlink();
  void MarkChanged();

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool hasChanged_ = true;
};

}  // namespace Engine
