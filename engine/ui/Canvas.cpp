/*
 * Fits root canvases to the screen or to a camera's view, and tells components when the canvases
 * above them change. RootCanvas decides which canvas is in charge by walking up the transforms;
 * the mode and camera getters read from it, and UpdateRootLayout does nothing on any other canvas.
 * Setters, enabling, reparenting and the frame's LateUpdate all lead to UpdateRootLayout, which
 * may therefore run several times a frame and computes everything afresh from the current
 * settings.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

RectTransform* UIBehaviour::rectTransform() const {
  return gameObject() ? gameObject()->TransformAs<RectTransform>() : nullptr;
}

// The copy refers to the same camera as the source until RemapReferences points it elsewhere.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      renderMode_(other.renderMode_),
      planeDistance_(other.planeDistance_),
      scaleFactor_(other.scaleFactor_),
      pixelPerfect_(other.pixelPerfect_),
      overrideSorting_(other.overrideSorting_),
      sortingOrder_(other.sortingOrder_),
      sortingLayerID_(other.sortingLayerID_),
      worldCamera_(other.worldCamera_) {}

RenderMode Canvas::GetRenderMode() const {
  const Canvas* root = RootCanvas();
  return root ? root->renderMode_ : renderMode_;
}

// Stores the mode on this canvas even when it is nested; GetRenderMode goes on reporting the
// root's.
void Canvas::SetRenderMode(RenderMode m) {
  renderMode_ = m;
  UpdateRootLayout();
}

Camera* Canvas::WorldCamera() const {
  const Canvas* root = RootCanvas();
  return (root ? root->worldCamera_ : worldCamera_).Get();
}

void Canvas::SetWorldCamera(Camera* cam) {
  worldCamera_ = cam;
  UpdateRootLayout();
}

void Canvas::SetPlaneDistance(float d) {
  planeDistance_ = d;
  UpdateRootLayout();
}

// Zero and negative factors are ignored and the old one stays, because the layout divides by it.
void Canvas::SetScaleFactor(float s) {
  scaleFactor_ = s > 0 ? s : scaleFactor_;
  UpdateRootLayout();
}

// Setting the same value again returns early, which spares a walk over the whole subtree.
void Canvas::SetOverrideSorting(bool o) {
  if (overrideSorting_ == o) return;
  overrideSorting_ = o;
  if (gameObject()) NotifyHierarchyChanged(transform());
}

Canvas* Canvas::FindInParents(const Transform* from) {
  for (const Transform* t = from; t; t = t->Parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

Canvas* Canvas::FindAbove(const Transform* from) { return from ? FindInParents(from->Parent()) : nullptr; }

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }

// Goes on to the top instead of stopping at the first match, so the highest enabled canvas on an
// active object wins. This canvas's own enabled state is not looked at: a disabled one with
// nothing above it is still its own root.
Canvas* Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  if (!gameObject()) return root;
  for (const Transform* t = transform()->Parent(); t; t = t->Parent()) {
    if (!t->gameObject()->ActiveInHierarchy()) continue;
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->Enabled()) {
        root = c;
        break;
      }
  }
  return root;
}

void Canvas::NotifyHierarchyChanged(Transform* root) {
  if (!root) return;
  // Index loops: a receiver may add components or children.
  const auto& comps = root->gameObject()->Components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->IsDestroying() && c->WasAwoken() && c->IsAlive()) c->OnCanvasHierarchyChanged();
  }
  // Walks a copy, because a receiver further down may add or move children while the loop runs.
  // Children added by this object's own components are already in it.
  const std::vector<Transform*> children = root->Children();
  for (Transform* child : children) NotifyHierarchyChanged(child);
}

void Canvas::OnEnable() {
  UpdateRootLayout();
  NotifyHierarchyChanged(transform());
}

// Sends nothing when the whole object is being destroyed, as opposed to the canvas merely being
// switched off.
void Canvas::OnDisable() {
  if (!gameObject()->IsDestroying()) NotifyHierarchyChanged(transform());
}

void Canvas::OnTransformParentChanged() { UpdateRootLayout(); }

void Canvas::LateUpdate() {
  // Only top-level canvases: nested ones (one per ordered pop-up) stay free per frame.
  if (renderMode_ != RenderMode::WorldSpace && !transform()->Parent()) UpdateRootLayout();
}

// Collects the roots first and lays them out afterwards, so no transform is changed while the
// world's objects are being walked.
void Canvas::ForceUpdateCanvases() {
  std::vector<Canvas*> roots;
  World::ForEachGameObject([&](GameObject* go) {
    if (!go->ActiveInHierarchy()) return;
    for (Canvas* c : go->GetComponents<Canvas>())
      if (c->Enabled() && c->IsRootCanvas()) roots.push_back(c);
  });
  for (Canvas* c : roots) c->UpdateRootLayout();
}

void Canvas::UpdateRootLayout() {
  if (!gameObject() || !IsActiveAndEnabled() || !IsRootCanvas()) return;
  auto* rt = gameObject()->TransformAs<RectTransform>();
  if (!rt) return;
  Camera* cam = worldCamera_.Get();
  // A camera canvas without a camera is treated as an overlay, so `cam` is not null below the two
  // returns.
  const bool overlay =
      renderMode_ == RenderMode::ScreenSpaceOverlay || (renderMode_ == RenderMode::ScreenSpaceCamera && !cam);
  if (renderMode_ == RenderMode::WorldSpace) return;
  const float s = scaleFactor_;
  if (overlay) {
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // With both anchors on one point the size delta is the full size. A 1920 x 1080 screen at
    // scale factor 2 gives a size of 960 x 540, a scale of 2 and a position of (960, 540, 0), so
    // the rect covers the screen's pixels exactly.
    rt->SetAnchorMin(Vector2(0));
    rt->SetAnchorMax(Vector2(0));
    rt->SetPivot(Vector2(0.5f));
    rt->SetSizeDelta(screen / s);
    rt->SetRotation(Quaternion(1, 0, 0, 0));
    rt->SetLocalScale(Vector3(s, s, s));
    rt->SetPosition(Vector3(screen * 0.5f, 0.0f));
    return;
  }
  // In front of the camera, filling its view at planeDistance.
  const Rect px = cam->PixelRect();
  const Transform* ct = cam->transform();
  const float d = planeDistance_;
  // Height of the view in world units: fixed for an orthographic camera, growing with distance for
  // a perspective one. At distance 100 with a 60 degree field of view it is 2 * 100 * tan(30°),
  // about 115.5; over 1080 canvas units that makes `unit` about 0.107.
  const float worldHeight = cam->Orthographic()
                                ? 2.0f * cam->OrthographicSize()
                                : 2.0f * d * std::tan(glm::radians(cam->FieldOfView()) * 0.5f);
  const Vector2 size = px.size() / s;
  // The test keeps a view of zero height from dividing by zero.
  const float unit = size.y > 0 ? worldHeight / size.y : 1.0f;
  rt->SetAnchorMin(Vector2(0));
  rt->SetAnchorMax(Vector2(0));
  rt->SetPivot(Vector2(0.5f));
  rt->SetSizeDelta(size);
  rt->SetLocalScale(Vector3(unit, unit, unit));
  rt->SetRotation(ct->Rotation());
  // The view's centre line; with a viewport rect that is the centre of the pixel rect.
  rt->SetPosition(cam->ScreenToWorldPoint(Vector3(px.center(), d)));
}

// The world camera is not among the canvas's template fields; it is set through SetWorldCamera.
void Canvas::RegisterComponentTypes() {
  RectTransform::RegisterComponentType();
  ComponentRegistry::Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode_)
      .Field("planeDistance", &Canvas::planeDistance_)
      .Field("scaleFactor", &Canvas::scaleFactor_)
      .Field("pixelPerfect", &Canvas::pixelPerfect_)
      .Field("overrideSorting", &Canvas::overrideSorting_)
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("sortingLayerID", &Canvas::sortingLayerID_);
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

}  // namespace Engine
