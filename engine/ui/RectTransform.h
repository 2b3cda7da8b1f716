#pragma once
// Rect transforms: the transforms of UI objects. Besides the pose they hold a
// rectangle laid out inside the parent's rectangle:
//   size            = parent size × (anchorMax − anchorMin) + sizeDelta
//   rect            = (−pivot × size, size), in the object's local space
//   anchor point    = parent rect min + parent size × lerp(anchorMin, anchorMax, pivot)
//   localPosition   = anchor point + anchoredPosition (x and y; z is free)
// A parent that is not a rect transform counts as a rectangle of size zero at its
// origin. anchoredPosition is kept when the anchors, the pivot or the parent's
// rectangle change, so children follow their parent as the engine's layout does;
// moving to another parent keeps it too unless the world pose is to stay, and a copy
// (Instantiate) keeps the original's anchored positions under whatever parent it is
// given. Whenever a rectangle's size changes, the components of its object hear
// OnRectTransformDimensionsChange.
// Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Engine {

// The rect-transform properties a layout controller sets, so that nothing else is
// expected to (DrivenRectTransformTracker records them).
enum class DrivenTransformProperties : std::uint32_t {
  None = 0,
  AnchoredPositionX = 1u << 1,
  AnchoredPositionY = 1u << 2,
  AnchoredPositionZ = 1u << 3,
  Rotation = 1u << 4,
  ScaleX = 1u << 5,
  ScaleY = 1u << 6,
  ScaleZ = 1u << 7,
  AnchorMinX = 1u << 8,
  AnchorMinY = 1u << 9,
  AnchorMaxX = 1u << 10,
  AnchorMaxY = 1u << 11,
  SizeDeltaX = 1u << 12,
  SizeDeltaY = 1u << 13,
  PivotX = 1u << 14,
  PivotY = 1u << 15,
  AnchoredPosition = AnchoredPositionX | AnchoredPositionY,
  AnchoredPosition3D = AnchoredPosition | AnchoredPositionZ,
  Scale = ScaleX | ScaleY | ScaleZ,
  AnchorMin = AnchorMinX | AnchorMinY,
  AnchorMax = AnchorMaxX | AnchorMaxY,
  Anchors = AnchorMin | AnchorMax,
  SizeDelta = SizeDeltaX | SizeDeltaY,
  Pivot = PivotX | PivotY,
};
constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
  return static_cast<DrivenTransformProperties>(static_cast<std::uint32_t>(a) |
                                                static_cast<std::uint32_t>(b));
}
constexpr DrivenTransformProperties operator&(DrivenTransformProperties a, DrivenTransformProperties b) {
  return static_cast<DrivenTransformProperties>(static_cast<std::uint32_t>(a) &
                                                static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(DrivenTransformProperties a, DrivenTransformProperties b) {
  return (a & b) != DrivenTransformProperties::None;
}

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  // Called with a driven rectangle whose driven properties need applying again.
  using DrivenPropertiesHook = Delegate<"Engine.RectTransform.DrivenPropertiesHook", void(RectTransform*)>;

  // Raised when something other than a layout pass changes a property of a rectangle
  // that its driver drives (see drivenProperties), so the driver can put its values
  // back. It is not raised again for changes the hook itself makes. Empty: none.
  static inline DrivenPropertiesHook reapplyDrivenProperties;

  RectTransform() = default;
  RectTransform(const RectTransform& other);
  ~RectTransform() override;

  const Vector2& AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v);
  const Vector2& AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v);
  const Vector2& Pivot() const { return pivot_; }
  void SetPivot(const Vector2& v);
  const Vector2& SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v);

  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(const Vector2& v);
  Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(const Vector3& v);
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
  void SetOffsetMin(const Vector2& v);
  Vector2 OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_); }
  void SetOffsetMax(const Vector2& v);

  // The rectangle in local space.
  Rect GetRect() const;
  // Makes the rectangle `size` long on `axis`, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Corners in the engine's order: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  void CopyPoseFrom(const Transform& other) override;

  // Registers the type for templates with its rectangle settings ("anchorMin",
  // "anchorMax", "pivot", "sizeDelta"; the template's position is the local position).
  static void RegisterComponentType();

  // While one lives, rectangles are written by the layout pass (LayoutRebuilder), whose
  // writes reapplyDrivenProperties does not hear.
  class LayoutWrites {
   public:
    LayoutWrites() { ++layoutWrites_; }
    ~LayoutWrites() { --layoutWrites_; }
    LayoutWrites(const LayoutWrites&) = delete;
    LayoutWrites& operator=(const LayoutWrites&) = delete;
  };

  // What drives this rectangle (a layout controller), and which of its properties.
  // Set through DrivenRectTransformTracker; a copy starts undriven.
  Object* drivenByObject() const { return drivenBy_.Get(); }
  DrivenTransformProperties drivenProperties() const {
    return drivenBy_ ? driven_ : DrivenTransformProperties::None;
  }

 protected:
  void OnLocalPoseChanged() override;
  void OnBeforeReparent() override;
  void OnAfterReparent(bool worldPositionStays) override;

 private:
  friend class DrivenRectTransformTracker;
  struct SavedLayout {
    RectTransform* rt;
    Vector2 anchored;
    Vector2 size;
  };
  // This rectangle and every one below it, with what they keep through a change.
  std::vector<SavedLayout> SaveSubtree();
  static void RestoreSubtree(const std::vector<SavedLayout>& saved, bool keepOwnPose);

  // Raises reapplyDrivenProperties when a property in `touched` (the ones a setter
  // changed) is driven.
  void DrivenPropertiesWritten(DrivenTransformProperties touched);

  // The parent's rectangle, or an empty one at its origin.
  Rect ParentRect() const;
  Vector2 AnchorPoint() const;
  // Runs `change` on the layout fields, then puts this object and everything below it
  // back at their anchored positions and reports changed sizes.
  template <class F>
  void ChangeLayout(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Ref<Object> drivenBy_;
  // The anchored position of the original a copy was made from, until the copy moves.
  std::optional<Vector3> copiedAnchored_;
  std::vector<SavedLayout> reparentSaved_;
  bool reparenting_ = false;
  DrivenTransformProperties driven_ = DrivenTransformProperties::None;
  static inline int layoutWrites_ = 0;
};

}  // namespace Engine
