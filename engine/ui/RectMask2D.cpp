/*
 * Clips the graphics below a rectangle to the overlap of that rectangle and the masks above it.
 * Turning a mask on or off, or moving it in the hierarchy, tells every awoken clippable underneath
 * to recalculate, and FindFor answers which mask applies to it. PerformClipping then computes the
 * rectangle in root canvas space and hands it to the registered clippables. While a mask is being
 * disabled, g_leaving hides it from these lookups.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"

namespace Engine {
namespace {

// The nearest enabled canvas on an active object at or above `t`.
Canvas* CanvasAt(const Transform* t) {
  for (; t; t = t->Parent()) {
    if (!t->gameObject()->ActiveInHierarchy()) continue;
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->Enabled()) return c;
  }
  return nullptr;
}

// Masks that are switching off no longer count, although their flags still read on
// while their own OnDisable runs.
bool Usable(const RectMask2D* m, const RectMask2D* leaving) { return m != leaving && m->IsActive(); }

const RectMask2D* g_leaving = nullptr;

void NotifyBelow(Transform* t) {
  const auto& comps = t->gameObject()->Components();
  // Walks by index and reads the size afresh each turn, since a clippable may add components while
  // it recalculates.
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->IsDestroying() || !c->WasAwoken()) continue;
    if (auto* clip = dynamic_cast<IClippable*>(c)) clip->RecalculateClipping();
  }
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const std::vector<Transform*> children = t->Children();
  for (Transform* child : children) NotifyBelow(child);
}

}  // namespace

void RectMask2D::RegisterComponentType() { ComponentRegistry::Register<RectMask2D>("RectMask2D"); }

void RectMask2D::AddClippable(IClippable* c) {
  auto* comp = dynamic_cast<Component*>(c);
  if (!comp) return;
  for (const auto& r : clippables_)
    if (r.Get() == comp) return;
  // Held as a weak component handle, so a clippable that is destroyed without leaving does no
  // harm.
  clippables_.emplace_back(comp);
}

void RectMask2D::RemoveClippable(IClippable* c) {
  auto* comp = dynamic_cast<Component*>(c);
  // Handles that have died are swept out in the same go.
  std::erase_if(clippables_, [comp](const Ref<Component>& r) { return !r || r.Get() == comp; });
}

int RectMask2D::clippableCount() const {
  return static_cast<int>(
      std::count_if(clippables_.begin(), clippables_.end(), [](const auto& r) { return !!r; }));
}

Rect RectMask2D::CanvasRect(bool& valid) const {
  Canvas* c = CanvasAt(transform());
  Canvas* root = c ? c->RootCanvas() : nullptr;
  Rect r = CanvasUpdate::RectInCanvas(rectTransform(), root);
  for (const Transform* t = transform()->Parent(); t; t = t->Parent()) {
    for (RectMask2D* m : t->gameObject()->GetComponents<RectMask2D>()) {
      if (!Usable(m, g_leaving)) continue;
      const Rect o = CanvasUpdate::RectInCanvas(m->rectTransform(), root);
      // Spans 0 to 100 and 60 to 160 overlap from 60 to 100, a width of 40. Spans 0 to 50 and 80
      // to 120 would give -30, which is clamped to 0 and makes the result invalid.
      const float x0 = std::max(r.xMin(), o.xMin()), y0 = std::max(r.yMin(), o.yMin());
      const float x1 = std::min(r.xMax(), o.xMax()), y1 = std::min(r.yMax(), o.yMax());
      r = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
  }
  valid = root && r.width > 0 && r.height > 0;
  return r;
}

void RectMask2D::PerformClipping() {
  clipRect_ = CanvasRect(validRect_);
  // A copy: a clippable may leave while it is told.
  const std::vector<Ref<Component>> list = clippables_;
  for (const auto& ref : list) {
    auto* clip = dynamic_cast<IClippable*>(ref.Get());
    if (!clip) continue;
    // Clippables are told even when the rectangle is invalid; the flag lets them tell an empty
    // clip area from a usable one.
    clip->SetClipRect(clipRect_, validRect_);
    clip->Cull(clipRect_, validRect_);
  }
}

RectMask2D* RectMask2D::FindFor(IClippable* c) {
  GameObject* go = c ? c->ClipGameObject() : nullptr;
  if (!go) return nullptr;
  for (const Transform* t = go->transform(); t; t = t->Parent()) {
    // The mask test comes before the canvas test, so a mask on the same object as a canvas with
    // its own sorting still applies, while masks above that canvas do not.
    for (RectMask2D* m : t->gameObject()->GetComponents<RectMask2D>())
      if (Usable(m, g_leaving)) return m;
    // A canvas that sorts on its own is drawn apart from what lies above it.
    for (Canvas* canvas : t->gameObject()->GetComponents<Canvas>())
      if (canvas->Enabled() && canvas->OverrideSorting()) return nullptr;
  }
  return nullptr;
}

void RectMask2D::NotifyStateChanged(Transform* root) {
  if (root) NotifyBelow(root);
}

void RectMask2D::OnEnable() {
  CanvasUpdate::RegisterClipper(this);
  NotifyStateChanged(transform());
}

void RectMask2D::OnDisable() {
  CanvasUpdate::UnregisterClipper(this);
  // The former value is put back afterwards, because a notified component may disable another mask
  // and enter here again.
  const RectMask2D* outer = g_leaving;
  g_leaving = this;
  NotifyStateChanged(transform());
  g_leaving = outer;
  // Emptied only after the notices, during which clippables may still call RemoveClippable on this
  // mask.
  clippables_.clear();
}

void RectMask2D::OnTransformParentChanged() { NotifyStateChanged(transform()); }
void RectMask2D::OnCanvasHierarchyChanged() { NotifyStateChanged(transform()); }

}  // namespace Engine
