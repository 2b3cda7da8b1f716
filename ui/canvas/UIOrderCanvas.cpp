/*
 * Locates an ordering component in the UI tree and turns the manager's relative order into a
 * canvas sorting order. The lifecycle callbacks only queue or withdraw the component. The refresh
 * stores the sorting canvas and sibling path that CompareTo and SetOrder read, so it has to run
 * before both.
 */
#include "ui/canvas/UIOrderCanvas.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "ui/canvas/UIManager.h"

namespace Game {

// The manager queues raw pointers, so the component must be out before its memory goes, even if
// OnDisable or OnDestroy already called Leave.
UIOrderCanvas::~UIOrderCanvas() { Leave(); }

void UIOrderCanvas::MarkIfLive() {
  // Keeps an inactive component, or one being torn down, from queueing itself again through the
  // hierarchy callbacks.
  if (!IsActiveAndEnabled() || gameObject()->IsDestroying()) return;
  if (UIManager* m = UIManager::Singleton()) m->SetOrderedCanvasDirty(this);
}

void UIOrderCanvas::Leave() {
  if (UIManager* m = UIManager::Singleton()) m->RemoveOrderedCanvas(this);
}

void UIOrderCanvas::OnEnable() {
  if (UIManager* m = UIManager::Singleton()) m->SetOrderedCanvasDirty(this);
}
void UIOrderCanvas::OnDisable() { Leave(); }
void UIOrderCanvas::OnDestroy() { Leave(); }
void UIOrderCanvas::OnCanvasHierarchyChanged() { MarkIfLive(); }
void UIOrderCanvas::OnTransformParentChanged() { MarkIfLive(); }

Engine::Canvas* UIOrderCanvas::RefreshCanvasAndSiblingIndexs() {
  canvas_.Reset();
  siblingIndexs_.clear();
  const Engine::Transform* own = transform();
  if (!own->Parent()) {
    closestParentCanvas_.Reset();
    return nullptr;
  }
  Engine::Canvas* c = Engine::Canvas::FindAbove(own);
  closestParentCanvas_ = c;
  // Up the chain of canvases until one overrides sorting; a chain without one (or a
  // root canvas that does not override) yields none.
  while (c && !c->OverrideSorting()) {
    const Engine::Transform* ct = c->transform();
    c = ct->Parent() ? Engine::Canvas::FindAbove(ct) : nullptr;
  }
  // closestParentCanvas_ stays set here, while canvas_ and the path are left empty.
  if (!c) return nullptr;
  canvas_ = c;
  const Engine::Transform* top = c->transform();
  for (const Engine::Transform* t = own; t && t != top; t = t->Parent())
    siblingIndexs_.push_back(t->GetSiblingIndex());
  return c;
}

// Path {3, 1} against {0, 2} compares 1 with 2 first and gives −1. When one path is the tail of
// the other the shorter sorts first, so a parent precedes its descendants.
int UIOrderCanvas::CompareTo(const UIOrderCanvas& other) const {
  if (below != other.below) return below ? -1 : 1;
  const std::vector<int>& a = siblingIndexs_;
  const std::vector<int>& b = other.siblingIndexs_;
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  // From the top (next to the sorting canvas) down.
  for (size_t i = 0; i < n; ++i) {
    const int x = a[a.size() - 1 - i], y = b[b.size() - 1 - i];
    if (x != y) return x - y;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

void UIOrderCanvasOverrider::Awake() {
  Engine::Canvas* own = GetComponent<Engine::Canvas>();
  if (!own) own = gameObject()->AddComponent<Engine::Canvas>();
  overrideCanvas_ = own;
  own->SetOverrideSorting(true);
}

Engine::Canvas* UIOrderCanvasOverrider::RefreshCanvasAndSiblingIndexs() {
  Engine::Canvas* sorting = UIOrderCanvas::RefreshCanvasAndSiblingIndexs();
  Engine::Canvas* own = overrideCanvas_.Get();
  // Written only on a difference, because switching a canvas marks the components below it.
  if (sorting && own && sorting->Enabled() != own->Enabled()) own->SetEnabled(sorting->Enabled());
  return sorting;
}

void UIOrderCanvasOverrider::SetOrder(int order) {
  Engine::Canvas* own = overrideCanvas_.Get();
  if (!own) return;
  const Engine::Canvas* sorting = SortingCanvas();
  // Order 2 under a canvas at 10 with addLayer 5 gives 17.
  own->SetSortingOrder(order + (sorting ? sorting->SortingOrder() : 0) + addLayer);
}

void UIOrderCanvasOverrider::RegisterComponentTypes() {
  Engine::ComponentRegistry::Register<UIOrderCanvasOverrider>("UIOrderCanvasOverrider")
      .Field("below", static_cast<bool UIOrderCanvasOverrider::*>(&UIOrderCanvas::below))
      .Field("addLayer", &UIOrderCanvasOverrider::addLayer);
}

}  // namespace Game
