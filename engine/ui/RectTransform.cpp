/*
 * Stores the local position, anchors, pivot and size delta, and derives the rectangle, anchor
 * point and anchored position from them on every call. Because nothing derived is cached, changing
 * a layout field would shift anchored positions throughout the subtree, so setters go through
 * ChangeLayout: save the subtree, change the field, move the local positions back. Reparenting
 * does the same in two halves, with the saved list held in a member in between. Once the layout is
 * settled, setters pass the properties that changed to DrivenPropertiesWritten, which may call the
 * driver's hook.
 */
#include "engine/ui/RectTransform.h"

#include <utility>
#include <vector>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace Engine {

namespace {
// The properties among x and y whose values differ between `a` and `b`.
DrivenTransformProperties Changed(const Vector2& a, const Vector2& b, DrivenTransformProperties x,
                                  DrivenTransformProperties y) {
  // The comparison is exact and per component: going from (0, 0) to (0, 5) yields only the y flag,
  // so a driver of x alone is not disturbed.
  DrivenTransformProperties p = DrivenTransformProperties::None;
  if (a.x != b.x) p = p | x;
  if (a.y != b.y) p = p | y;
  return p;
}
DrivenTransformProperties Changed(const Vector3& a, const Vector3& b) {
  DrivenTransformProperties p = Changed(Vector2(a), Vector2(b), DrivenTransformProperties::AnchoredPositionX,
                                        DrivenTransformProperties::AnchoredPositionY);
  if (a.z != b.z) p = p | DrivenTransformProperties::AnchoredPositionZ;
  return p;
}
}  // namespace
namespace {

// Instantiate copies a rect transform through the registry's copy function.
const bool g_registered = [] {
  // Runs when this file's statics are initialised, separately from RegisterComponentType, which
  // registers the template fields.
  ComponentRegistry::EnsureCloner<RectTransform>();
  return true;
}();

// Components that have not awoken yet or are being destroyed are skipped.
void NotifyDimensionsChanged(Transform* t) {
  for (const auto& c : t->gameObject()->Components())
    if (!c->IsDestroying() && c->WasAwoken()) c->OnRectTransformDimensionsChange();
}

}  // namespace

// The anchored position is measured here against the original's parent, because the copy's own
// local position gives a different one once its parent differs. The driver and the reparenting
// state are left at their defaults.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      copiedAnchored_(other.AnchoredPosition3D()) {
  (void)g_registered;
}

RectTransform::~RectTransform() = default;

void RectTransform::RegisterComponentType() {
  ComponentRegistry::Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

// Recurses through GetRect up to the nearest ancestor whose parent is not a rect transform, so the
// cost of each query grows with depth.
Rect RectTransform::ParentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(Parent())) return p->GetRect();
  return {};
}

Rect RectTransform::GetRect() const {
  const Vector2 parentSize = ParentRect().size();
  // With a parent 200 wide, anchors 0 to 1 and a size delta of -20, the width is 180; a pivot of
  // 0.5 then puts the left edge at -90.
  const Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorPoint() const {
  const Rect pr = ParentRect();
  // For a parent spanning -100 to 100 and anchors 0.25 to 0.75, a pivot of 0.5 gives -100 + 200 ×
  // 0.5 = 0, and a pivot of 0 gives -50.
  return pr.position() + pr.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Vector2 RectTransform::AnchoredPosition() const { return Vector2(LocalPosition()) - AnchorPoint(); }

void RectTransform::SetAnchoredPosition(const Vector2& v) {
  // Both positions are read back from the local position, so the comparison sees what was stored,
  // not what was asked for.
  const Vector3 before = AnchoredPosition3D();
  const Vector2 p = AnchorPoint() + v;
  SetLocalPosition(Vector3(p, LocalPosition().z));
  DrivenPropertiesWritten(Changed(before, AnchoredPosition3D()));
}

Vector3 RectTransform::AnchoredPosition3D() const { return Vector3(AnchoredPosition(), LocalPosition().z); }

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
  const Vector3 before = AnchoredPosition3D();
  const Vector2 p = AnchorPoint() + Vector2(v);
  SetLocalPosition(Vector3(p, v.z));
  DrivenPropertiesWritten(Changed(before, AnchoredPosition3D()));
}

std::vector<RectTransform::SavedLayout> RectTransform::SaveSubtree() {
  // Every rect below depends on this one's size, so the whole subtree is read before
  // a change and put back (parents first) after it.
  std::vector<SavedLayout> saved;
  auto save = [&saved](RectTransform* rt) {
    Vector2 anchored = rt->AnchoredPosition();
    // A copy that has not moved yet answers with its original's anchored position, since its local
    // position was laid out under another parent.
    if (rt->copiedAnchored_) anchored = Vector2(*rt->copiedAnchored_);
    saved.push_back({rt, anchored, rt->GetRect().size()});
  };
  save(this);
  // The list grows while it is walked, giving breadth-first order with parents before children. It
  // is indexed because save() may reallocate it. Children that are not rect transforms are not
  // followed: rectangles below them see a parent of size zero whatever changes here.
  for (size_t i = 0; i < saved.size(); ++i)
    for (Transform* c : saved[i].rt->Children())
      if (auto* rt = dynamic_cast<RectTransform*>(c)) save(rt);
  return saved;
}

void RectTransform::RestoreSubtree(const std::vector<SavedLayout>& saved, bool keepOwnPose) {
  // Entry 0 is the object SaveSubtree was called on; skipping it leaves its pose alone while its
  // descendants are still put back.
  for (std::size_t i = keepOwnPose ? 1 : 0; i < saved.size(); ++i) {
    const SavedLayout& s = saved[i];
    const Vector2 p = s.rt->AnchorPoint() + s.anchored;
    if (Vector2(s.rt->LocalPosition()) != p) s.rt->SetLocalPosition(Vector3(p, s.rt->LocalPosition().z));
  }
  for (const SavedLayout& s : saved) s.rt->copiedAnchored_.reset();
  // Handlers run last, when every position is in place. Only real size changes are reported: if a
  // parent grows from 200 to 300, a child stretched over it hears of it, but one with coinciding
  // anchors does not.
  for (const SavedLayout& s : saved)
    if (s.rt->GetRect().size() != s.size) NotifyDimensionsChanged(s.rt);
}

template <class F>
void RectTransform::ChangeLayout(F&& change) {
  const std::vector<SavedLayout> saved = SaveSubtree();
  change();
  RestoreSubtree(saved, false);
}

void RectTransform::OnLocalPoseChanged() {
  // Pose changes between OnBeforeReparent and OnAfterReparent do not count as moving the copy, so
  // they leave its remembered position in place.
  if (!reparenting_) copiedAnchored_.reset();
}

void RectTransform::OnBeforeReparent() {
  reparenting_ = true;
  reparentSaved_ = SaveSubtree();
}

void RectTransform::OnAfterReparent(bool worldPositionStays) {
  reparenting_ = false;
  // The list is taken out of the member first, because the handlers RestoreSubtree calls could
  // reparent this object again and refill it.
  const std::vector<SavedLayout> saved = std::move(reparentSaved_);
  reparentSaved_.clear();
  // With the world pose kept, the anchored position is whatever that pose gives under
  // the new parent; the rectangles below keep theirs either way.
  RestoreSubtree(saved, worldPositionStays);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  // Equal values return before the subtree is walked, and the driver is not called.
  if (v == anchorMin_) return;
  const Vector2 before = anchorMin_;
  ChangeLayout([&] { anchorMin_ = v; });
  DrivenPropertiesWritten(
      Changed(before, v, DrivenTransformProperties::AnchorMinX, DrivenTransformProperties::AnchorMinY));
}
void RectTransform::SetAnchorMax(const Vector2& v) {
  if (v == anchorMax_) return;
  const Vector2 before = anchorMax_;
  ChangeLayout([&] { anchorMax_ = v; });
  DrivenPropertiesWritten(
      Changed(before, v, DrivenTransformProperties::AnchorMaxX, DrivenTransformProperties::AnchorMaxY));
}
// The anchored position stays, so the rectangle moves around it: with coinciding anchors and a
// width of 100, going from pivot 0.5 to 0 changes the span from -50..50 to 0..100.
void RectTransform::SetPivot(const Vector2& v) {
  if (v == pivot_) return;
  const Vector2 before = pivot_;
  ChangeLayout([&] { pivot_ = v; });
  DrivenPropertiesWritten(
      Changed(before, v, DrivenTransformProperties::PivotX, DrivenTransformProperties::PivotY));
}
void RectTransform::SetSizeDelta(const Vector2& v) {
  if (v == sizeDelta_) return;
  const Vector2 before = sizeDelta_;
  ChangeLayout([&] { sizeDelta_ = v; });
  DrivenPropertiesWritten(
      Changed(before, v, DrivenTransformProperties::SizeDeltaX, DrivenTransformProperties::SizeDeltaY));
}

void RectTransform::SetOffsetMin(const Vector2& v) {
  // The upper-right corner must stay put, so the size shrinks by the offset and the position moves
  // by its (1 - pivot) share. With size 100, position 0 and pivot 0.5, moving the minimum from -50
  // to -30 gives size 80 and position 10, which leaves the maximum at 50.
  const Vector2 offset = v - OffsetMin();
  const Vector2 before = sizeDelta_;
  ChangeLayout([&] { sizeDelta_ -= offset; });
  DrivenPropertiesWritten(Changed(before, sizeDelta_, DrivenTransformProperties::SizeDeltaX,
                                  DrivenTransformProperties::SizeDeltaY));
  SetAnchoredPosition(AnchoredPosition() + offset * (Vector2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  // Mirror of SetOffsetMin: moving the maximum from 50 to 70 in the same example gives size 120
  // and position 10, with the minimum still at -50.
  const Vector2 offset = v - OffsetMax();
  const Vector2 before = sizeDelta_;
  ChangeLayout([&] { sizeDelta_ += offset; });
  DrivenPropertiesWritten(Changed(before, sizeDelta_, DrivenTransformProperties::SizeDeltaX,
                                  DrivenTransformProperties::SizeDeltaY));
  SetAnchoredPosition(AnchoredPosition() + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const float parentSize = ParentRect().size()[i];
  Vector2 sd = sizeDelta_;
  // Solves the size formula for the size delta: a size of 150 in a parent of 200 with anchors 0.25
  // to 0.75 needs 150 - 100 = 50. The other axis keeps its value.
  sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sd);
}

void RectTransform::DrivenPropertiesWritten(DrivenTransformProperties touched) {
  // Shared by all rectangles, so changes the hook makes to other rectangles do not raise it
  // either.
  static bool reapplying = false;
  if (reapplying || layoutWrites_ > 0 || !reapplyDrivenProperties || !HasAny(drivenProperties(), touched))
    return;
  // Clears the flag on every way out, including an exception from the hook.
  struct Reset {
    ~Reset() { reapplying = false; }
  } reset;
  reapplying = true;
  const DrivenPropertiesHook call = reapplyDrivenProperties;  // the hook may replace itself
  call(this);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = GetRect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Matrix4x4 m = LocalToWorldMatrix();
  std::array<Vector3, 4> c = GetLocalCorners();
  // A w of 1 makes the matrix's translation apply to the corner.
  for (Vector3& v : c) v = Vector3(m * Vector4(v, 1.0f));
  return c;
}

void RectTransform::CopyPoseFrom(const Transform& other) {
  Transform::CopyPoseFrom(other);
  if (auto* rt = dynamic_cast<const RectTransform*>(&other)) {
    anchorMin_ = rt->anchorMin_;
    anchorMax_ = rt->anchorMax_;
    pivot_ = rt->pivot_;
    sizeDelta_ = rt->sizeDelta_;
    // Set after the base call, since a pose change clears it. The fields are written directly
    // here, without restoring children or reporting sizes.
    copiedAnchored_ = rt->AnchoredPosition3D();
  }
}

}  // namespace Engine
