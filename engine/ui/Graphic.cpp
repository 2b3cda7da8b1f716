/*
 * Turns dirty marks on graphics into renderer contents and a drawing order. A setter marks the
 * vertices or the material dirty and queues the graphic; the canvas update later drains that
 * queue, and Rebuild writes mesh and material to the CanvasRenderer on the same object. Maskable
 * graphics also keep themselves listed with the mask that clips them. After the rebuilds the
 * renderers are numbered per root canvas, and the draw source reads that numbering to fill the
 * draw records. The queue, the clippers and the numbered roots share one process-wide state.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

// Copies settings only. The queued flag, cached canvas and renderer handle belong to the source
// object and are not taken over; the material is shared, not cloned.
Graphic::Graphic(const Graphic& other)
    : UIBehaviour(other),
      color_(other.color_),
      raycastTarget_(other.raycastTarget_),
      material_(other.material_) {}

Graphic::~Graphic() = default;

void Graphic::SetColor(const Color& c) {
  if (color_ == c) return;
  color_ = c;
  SetVerticesDirty();
}

Material* Graphic::GetMaterial() const {
  return material_ ? material_.get() : DefaultGraphicMaterial().get();
}

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
  if (material_ == m) return;
  material_ = std::move(m);
  SetMaterialDirty();
}

const std::shared_ptr<Material>& Graphic::DefaultGraphicMaterial() {
  static const std::shared_ptr<Material> m = Material::Create("UI/Default");
  return m;
}

Material* Graphic::materialForRendering() const {
  Material* m = GetMaterial();
  const GameObject* go = gameObject();
  if (!go) return m;
  // By index: a modifier may add components while it is asked.
  for (std::size_t i = 0; i < go->Components().size(); ++i) {
    Component* c = go->Components()[i].get();
    if (c->IsDestroying()) continue;
    // Modifiers chain in component order: with A before B the result is B's answer to A's
    // material.
    if (auto* mod = dynamic_cast<IMaterialModifier*>(c)) m = mod->GetModifiedMaterial(m);
  }
  return m;
}

Object* Graphic::mainTexture() const {
  Material* m = GetMaterial();
  return m ? m->GetTexture("_MainTex") : nullptr;
}

Canvas* Graphic::GetCanvas() const {
  // A live cached canvas is returned without testing that it is still enabled or still an
  // ancestor, so the cache relies on resets such as the one in OnDisable.
  if (Canvas* c = cachedCanvas_.Get()) return c;
  for (const Transform* t = transform(); t; t = t->Parent()) {
    if (!t->gameObject()->ActiveInHierarchy()) continue;
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->Enabled()) {
        cachedCanvas_ = c;
        return c;
      }
  }
  return nullptr;
}

CanvasRenderer* Graphic::canvasRenderer() const {
  if (CanvasRenderer* cr = canvasRenderer_.Get()) return cr;
  return gameObject() ? gameObject()->GetComponent<CanvasRenderer>() : nullptr;
}

CanvasRenderer* Graphic::GetOrAddCanvasRenderer() {
  if (CanvasRenderer* cr = canvasRenderer()) {
    canvasRenderer_ = cr;
    return cr;
  }
  // Nothing is added to an object on its way out, so callers must handle null.
  if (!gameObject() || gameObject()->IsDestroying()) return nullptr;
  CanvasRenderer* cr = gameObject()->AddComponent<CanvasRenderer>();
  canvasRenderer_ = cr;
  return cr;
}

// Keeps a graphic from being queued twice. Run clears the flag before it rebuilds, so a mark made
// during the rebuild can queue the graphic again for the next round.
void Graphic::Queue() {
  if (queued_) return;
  queued_ = true;
  CanvasUpdate::RegisterGraphicForRebuild(this);
}

void Graphic::SetVerticesDirty() {
  verticesDirty_ = true;
  Queue();
  dirtyVertices_.Invoke();
}

void Graphic::SetMaterialDirty() {
  materialDirty_ = true;
  Queue();
  dirtyMaterial_.Invoke();
}

void Graphic::OnDisable() {
  cachedCanvas_.Reset();
  if (CanvasRenderer* cr = canvasRenderer_.Get()) cr->Clear();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->GetRect() : Rect{};
  vh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, color_);
}

void Graphic::Rebuild() {
  CanvasRenderer* cr = GetOrAddCanvasRenderer();
  // Leaving before ClearDirty keeps the flags set for a later rebuild.
  if (!cr) return;
  if (verticesDirty_) {
    VertexHelper vh;
    OnPopulateMesh(vh);
    const GameObject* go = gameObject();
    // Modifiers share one helper in component order, so a later one sees the vertices an earlier
    // one changed.
    for (std::size_t i = 0; i < go->Components().size(); ++i) {
      Component* c = go->Components()[i].get();
      if (c->IsDestroying()) continue;
      if (auto* mod = dynamic_cast<IMeshModifier*>(c)) mod->ModifyMesh(vh);
    }
    cr->SetVertices(vh.Vertices());
    ++meshRebuilds_;
  }
  // Clear in OnDisable empties the renderer's material, and a destroyed material reads null, so an
  // empty slot is filled even when no material change was marked.
  if (materialDirty_ || !cr->GetMaterial()) cr->SetMaterial(materialForRendering(), mainTexture());
  ClearDirty();
}

// --- MaskableGraphic ---

RectMask2D* MaskableGraphic::ParentMask() const { return dynamic_cast<RectMask2D*>(parentMask_.Get()); }

void MaskableGraphic::SetMaskable(bool m) {
  if (maskable_ == m) return;
  maskable_ = m;
  UpdateClipParent();
  SetMaterialDirty();
}

void MaskableGraphic::UpdateClipParent() {
  // An inactive or unmaskable graphic resolves to no mask, so the steps below also take it off its
  // old one.
  RectMask2D* found = (maskable_ && IsActive()) ? RectMask2D::FindFor(this) : nullptr;
  RectMask2D* old = ParentMask();
  if (old == found) return;
  if (old) old->RemoveClippable(this);
  if (found) found->AddClippable(this);
  parentMask_ = found;
  if (!found) {
    // The renderer keeps the old mask's clip until the next rebuild resets it.
    clipResetPending_ = true;
    SetVerticesDirty();
  }
}

void MaskableGraphic::Cull(const Rect& clipRect, bool validRect) {
  Canvas* c = GetCanvas();
  CanvasRenderer* cr = GetOrAddCanvasRenderer();
  if (!c || !cr) return;
  const Rect r = CanvasUpdate::RectInCanvas(rectTransform(), c->RootCanvas());
  // Strict comparisons make touching edges count as outside: a graphic spanning x 100 to 150
  // against a clip of 0 to 100 fails 100 < 100 and is culled.
  const bool overlaps = r.xMax() > clipRect.xMin() && r.xMin() < clipRect.xMax() &&
                        r.yMax() > clipRect.yMin() && r.yMin() < clipRect.yMax();
  cr->SetCull(!validRect || !overlaps);
}

void MaskableGraphic::SetClipRect(const Rect& clipRect, bool validRect) {
  CanvasRenderer* cr = GetOrAddCanvasRenderer();
  if (!cr) return;
  // An invalid rectangle lifts the limit here, while Cull hides the graphic for the same flag.
  if (validRect)
    cr->EnableRectClipping(clipRect);
  else
    cr->DisableRectClipping();
}

void MaskableGraphic::Rebuild() {
  // Tested again at rebuild time because a new mask may have been found since the flag was set.
  // Masks clip before graphics rebuild, so a reset then would wipe out the clip that mask has just
  // handed over.
  if (clipResetPending_ && !ParentMask()) {
    if (CanvasRenderer* cr = GetOrAddCanvasRenderer()) {
      cr->DisableRectClipping();
      cr->SetCull(false);
    }
  }
  clipResetPending_ = false;
  Graphic::Rebuild();
}

void MaskableGraphic::OnEnable() {
  Graphic::OnEnable();
  UpdateClipParent();
}

void MaskableGraphic::OnDisable() {
  Graphic::OnDisable();
  if (RectMask2D* old = ParentMask()) old->RemoveClippable(this);
  parentMask_.Reset();
  // Left for the next rebuild, since the update skips inactive graphics.
  clipResetPending_ = true;
}

void MaskableGraphic::OnDestroy() {
  if (RectMask2D* old = ParentMask()) old->RemoveClippable(this);
  parentMask_.Reset();
}

void MaskableGraphic::OnTransformParentChanged() {
  Graphic::OnTransformParentChanged();
  UpdateClipParent();
}

void MaskableGraphic::OnCanvasHierarchyChanged() {
  Graphic::OnCanvasHierarchyChanged();
  UpdateClipParent();
}

// --- The canvas update (CanvasUpdate.h): it drives the graphics, so it lives beside them ---

namespace {

// A root canvas with its renderers in drawing order. The handles are weak, so objects destroyed
// after the numbering read null.
struct RootDraws {
  Ref<Canvas> canvas;
  std::vector<Ref<CanvasRenderer>> renderers;
};

struct State {
  std::vector<Ref<Graphic>> queue;
  std::vector<Ref<RectMask2D>> clippers;
  std::vector<RootDraws> roots;
};

State& S() {
  static State* s = [] {
    auto* p = new State();  // lives for the process; Reset empties it
    World::AddResetHook([p] { *p = State{}; });
    return p;
  }();
  return *s;
}

struct Item {
  int sortKey;
  Canvas* canvas;
  CanvasRenderer* renderer;
};

// Collects renderers depth-first, parents before children. The sort key and current canvas are
// passed by value, so a nested canvas changes them for its own subtree only: under a root of order
// 0, an overriding canvas of order 5 gives 5 to its descendants while its siblings stay at 0.
void Walk(Transform* t, const Canvas* root, Canvas* current, int sortKey, std::vector<Item>& items) {
  GameObject* go = t->gameObject();
  if (!go->ActiveInHierarchy()) return;
  for (Canvas* c : go->GetComponents<Canvas>()) {
    if (!c->Enabled()) continue;
    if (c != root && c->OverrideSorting()) sortKey = c->SortingOrder();
    // Also set when sorting is not overridden: such a canvas counts its own relative depths but
    // shares the outer sort key.
    current = c;
    break;
  }
  if (auto* cr = go->GetComponent<CanvasRenderer>()) {
    // A renderer without an active graphic is not numbered and keeps its earlier depths.
    if (Graphic* g = go->GetComponent<Graphic>(); g && g->IsActive()) items.push_back({sortKey, current, cr});
  }
  for (Transform* child : t->Children()) Walk(child, root, current, sortKey, items);
}

void NumberRenderers() {
  State& s = S();
  s.roots.clear();
  std::vector<Canvas*> roots;
  const ComponentList<Canvas>& canvases = ComponentList<Canvas>::Get();
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    Canvas* c = canvases.At(i);
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  std::vector<Item> items;
  for (Canvas* root : roots) {
    items.clear();
    Walk(root->transform(), root, root, root->SortingOrder(), items);
    // Must be stable, as equal keys rely on hierarchy order. Items A, B, C with keys 0, 5, 0
    // become A, C, B with absolute depths 0, 1, 2. If B sits in a nested canvas, the relative
    // depths are 0, 1 and 0, because a canvas missing from the map starts at zero.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.sortKey < b.sortKey; });
    std::unordered_map<const Canvas*, int> relative;
    RootDraws draws;
    draws.canvas = root;
    for (std::size_t i = 0; i < items.size(); ++i) {
      items[i].renderer->SetDepths(relative[items[i].canvas]++, static_cast<int>(i));
      draws.renderers.emplace_back(items[i].renderer);
    }
    s.roots.push_back(std::move(draws));
  }
}

void DrawSource(Camera* cam, std::vector<UIDrawRecord>& out) {
  for (const RootDraws& root : S().roots) {
    Canvas* c = root.canvas.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    const RenderMode mode = c->GetRenderMode();
    Camera* wc = c->WorldCamera();
    // A camera-space canvas with no camera falls back to overlay. A null cam asks for the overlay
    // canvases; otherwise a canvas is drawn for its own camera, or for whichever camera asks if it
    // is in world space and has none.
    const bool overlay =
        mode == RenderMode::ScreenSpaceOverlay || (mode == RenderMode::ScreenSpaceCamera && !wc);
    const bool drawn = cam ? (!overlay && (wc == cam || (!wc && mode == RenderMode::WorldSpace))) : overlay;
    if (!drawn) continue;
    for (const Ref<CanvasRenderer>& ref : root.renderers) {
      CanvasRenderer* cr = ref.Get();
      // State is tested again because renderers may have been destroyed, culled or deactivated
      // since they were numbered.
      if (!cr || cr->cull() || cr->Vertices().empty() || !cr->gameObject()->ActiveInHierarchy()) continue;
      Graphic* g = cr->gameObject()->GetComponent<Graphic>();
      if (!g || !g->IsActive()) continue;
      UIDrawRecord d;
      d.graphic = Ref<Component>(g);
      d.objectName = cr->gameObject()->Name();
      d.canvasName = c->gameObject()->Name();
      if (Material* m = cr->GetMaterial()) {
        d.material = Ref<Material>(m);
        d.materialId = m->GetInstanceID();
        d.keywords.assign(m->Keywords().begin(), m->Keywords().end());
      }
      d.texture = Ref<Object>(cr->GetTexture());
      d.depth = cr->absoluteDepth();
      d.relativeDepth = cr->relativeDepth();
      d.alpha = cr->GetInheritedAlpha();
      d.vertexCount = static_cast<int>(cr->Vertices().size());
      d.color = cr->GetColor();
      d.vertexColors.reserve(cr->Vertices().size());
      // The renderer's tint is multiplied in here, but the inherited alpha travels separately in
      // d.alpha.
      for (const UIVertex& v : cr->Vertices()) d.vertexColors.push_back(v.color * d.color);
      d.rectClipping = cr->hasRectClipping();
      d.clipRect = cr->clipRect();
      out.push_back(std::move(d));
    }
  }
}

}  // namespace

void CanvasUpdate::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  World::SetCanvasUpdate(&CanvasUpdate::Run);
  Graphics::SetUIDrawSource(&DrawSource);
}

void CanvasUpdate::RegisterGraphicForRebuild(Graphic* g) {
  Install();
  S().queue.emplace_back(g);
}

void CanvasUpdate::RegisterClipper(RectMask2D* mask) {
  Install();
  auto& list = S().clippers;
  // Registering a mask twice is harmless; it keeps its first place in the list.
  for (const auto& m : list)
    if (m.Get() == mask) return;
  list.emplace_back(mask);
}

void CanvasUpdate::UnregisterClipper(RectMask2D* mask) {
  auto& list = S().clippers;
  // Handles of destroyed masks are swept out as well.
  std::erase_if(list, [mask](const Ref<RectMask2D>& m) { return !m || m.Get() == mask; });
}

void CanvasUpdate::Run() {
  if (Canvas::willRenderCanvases) {
    const Canvas::PreRenderHook call = Canvas::willRenderCanvases;  // the hook may replace itself
    call();
  }
  State& s = S();
  // Layout first: the masks clip and the graphics build the rectangles it settles.
  LayoutRebuilder::RunPending();
  // A copy: clipping may switch masks on or off.
  const std::vector<Ref<RectMask2D>> clippers = s.clippers;
  for (const auto& ref : clippers)
    if (RectMask2D* m = ref.Get(); m && m->IsActive()) m->PerformClipping();
  // A rebuild may dirty other graphics (a layout, a mesh effect); they are rebuilt in
  // the same phase, a few rounds at most so a graphic that always dirties itself
  // cannot hold up the frame.
  for (int round = 0; round < 4 && !s.queue.empty(); ++round) {
    // The batch is moved out so that graphics queued by a rebuild land in the emptied live queue
    // and wait for the next round. Whatever the fourth round leaves there stays for the next Run.
    std::vector<Ref<Graphic>> queue = std::move(s.queue);
    s.queue.clear();
    for (const Ref<Graphic>& ref : queue) {
      Graphic* g = ref.Get();
      if (!g) continue;
      g->queued_ = false;
      if (!g->IsActive() || !g->GetCanvas()) continue;
      // A standard exception costs only this graphic: it is logged and the batch goes on.
      try {
        g->Rebuild();
      } catch (const std::exception& e) {
        Debug::LogError(std::string("Graphic rebuild of ") + g->gameObject()->Name() +
                        " failed: " + e.what());
      }
    }
  }
  // Comes last because a rebuild may add a renderer, which needs a number in the same frame.
  NumberRenderers();
}

std::vector<CanvasRenderer*> CanvasUpdate::DrawOrder(const Canvas* root) {
  std::vector<CanvasRenderer*> out;
  for (const RootDraws& r : S().roots)
    if (r.canvas.Get() == root)
      for (const auto& cr : r.renderers)
        if (cr) out.push_back(cr.Get());
  return out;
}

Rect CanvasUpdate::RectInCanvas(const RectTransform* rt, const Canvas* root) {
  if (!rt || !root) return {};
  const Transform* ct = root->transform();
  // Starts inside out so that the first corner sets both bounds. The result is an axis-aligned
  // box: a 2 by 2 square centred on the canvas origin and turned by 45 degrees reaches about 1.41
  // each way, giving a rectangle about 2.83 wide and high.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const Vector3& corner : rt->GetWorldCorners()) {
    const Vector3 p = ct->InverseTransformPoint(corner);
    lo = glm::min(lo, glm::vec2(p.x, p.y));
    hi = glm::max(hi, glm::vec2(p.x, p.y));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace Engine
