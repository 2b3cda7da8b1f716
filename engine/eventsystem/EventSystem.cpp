/*
 * Turns samples of pointer position and button state into UI events and delivers them to handler
 * components. For each sample the current event system raycasts through the enabled raycasters,
 * sorts the hits and takes the first as the target, then runs press or release, hover changes and
 * dragging in that order. All these steps share one pointer record, which carries the pressed,
 * dragged and hovered objects from one sample to the next. Delivery goes through ExecuteEvents,
 * which finds handlers by casting components to the handler interfaces listed in a single macro
 * table.
 */
#include "engine/eventsystem/EventSystem.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {
namespace {

// A function-local static is built on first use, so registration does not depend on the
// initialization order of other globals.
std::vector<GraphicRaycaster*>& Raycasters() {
  static std::vector<GraphicRaycaster*> all;
  return all;
}
// Returns a reference to the pointer itself, so callers assign through it to set or clear the
// current system.
EventSystem*& CurrentSystem() {
  static EventSystem* current = nullptr;
  return current;
}

// The kinds, their handler interfaces, methods and event data.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define VELMORA_POINTER_EVENTS(X)                                                                          \
  X(Enter, IPointerEnterHandler, OnPointerEnter, PointerEventData)                                         \
  X(Exit, IPointerExitHandler, OnPointerExit, PointerEventData)                                            \
  X(Down, IPointerDownHandler, OnPointerDown, PointerEventData)                                            \
  X(Up, IPointerUpHandler, OnPointerUp, PointerEventData)                                                  \
  X(Click, IPointerClickHandler, OnPointerClick, PointerEventData)                                         \
  X(BeginDrag, IBeginDragHandler, OnBeginDrag, PointerEventData)                                           \
  X(Drag, IDragHandler, OnDrag, PointerEventData)                                                          \
  X(EndDrag, IEndDragHandler, OnEndDrag, PointerEventData)                                                 \
  X(Drop, IDropHandler, OnDrop, PointerEventData)                                                          \
  X(Scroll, IScrollHandler, OnScroll, PointerEventData)                                                    \
  X(UpdateSelected, IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)                               \
  X(Select, ISelectHandler, OnSelect, BaseEventData)                                                       \
  X(Deselect, IDeselectHandler, OnDeselect, BaseEventData)                                                 \
  X(Move, IMoveHandler, OnMove, AxisEventData)                                                             \
  X(InitializePotentialDrag, IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData) \
  X(Submit, ISubmitHandler, OnSubmit, BaseEventData)                                                       \
  X(Cancel, ICancelHandler, OnCancel, BaseEventData)

// `data` as the data type D, or null when it is of another type.
template <class D>
D* As(BaseEventData& data) {
  // The base type needs no runtime check; the derived types go through dynamic_cast, which yields
  // null on a mismatch.
  if constexpr (std::is_same_v<D, BaseEventData>)
    return &data;
  else
    return dynamic_cast<D*>(&data);
}

// Calls the handler of `kind` on `c` when it implements it and `data` is of the kind's
// data type; false otherwise.
bool Dispatch(Component* c, BaseEventData& data, PointerEvent kind) {
  // The table expands to one case per kind. The cast goes sideways from Component to an interface
  // that the concrete class may also derive from, so it has to be a dynamic_cast.
  switch (kind) {
#define VELMORA_DISPATCH(KIND, IFACE, METHOD, DATA) \
  case PointerEvent::KIND:                          \
    if (auto* h = dynamic_cast<IFACE*>(c)) {        \
      auto* d = As<DATA>(data);                     \
      if (!d) return false;                         \
      h->METHOD(*d);                                \
      return true;                                  \
    }                                               \
    return false;
    VELMORA_POINTER_EVENTS(VELMORA_DISPATCH)
#undef VELMORA_DISPATCH
  }
  // Reached only for a value outside the listed kinds, since each generated case returns.
  return false;
}

// Looks at the type only. Whether the component is enabled is left to Execute and CanHandle.
bool Implements(const Component* c, PointerEvent kind) {
  switch (kind) {
#define VELMORA_IMPLEMENTS(KIND, IFACE, METHOD, DATA) \
  case PointerEvent::KIND:                            \
    return dynamic_cast<const IFACE*>(c) != nullptr;
    VELMORA_POINTER_EVENTS(VELMORA_IMPLEMENTS)
#undef VELMORA_IMPLEMENTS
  }
  return false;
}

// The data type each kind's handlers take: 0 plain, 1 pointer, 2 axis data.
template <class D>
constexpr int DataKindOf() {
  if constexpr (std::is_same_v<D, PointerEventData>)
    return 1;
  else if constexpr (std::is_same_v<D, AxisEventData>)
    return 2;
  else
    return 0;
}
#define VELMORA_DATA_OF(KIND, IFACE, METHOD, DATA) DataKindOf<DATA>(),
// Indexed by the enum's numeric value, so the macro table must keep the order of PointerEvent.
// Move, for example, is value 13 and entry 13 holds 2 for axis data.
constexpr int kDataOf[] = {VELMORA_POINTER_EVENTS(VELMORA_DATA_OF)};
#undef VELMORA_DATA_OF
// Compares the number of entries only; a swapped pair of rows would still compile.
static_assert(std::size(kDataOf) == kPointerEventKinds);

// Whether `data` is of the data type the kind's handlers take.
bool Fits(BaseEventData& data, PointerEvent kind) {
  // A negative value becomes a huge unsigned one here, so the single bound check rejects it too.
  const auto index = static_cast<std::size_t>(kind);
  if (index >= std::size(kDataOf)) return false;
  if (kDataOf[index] == 1) return As<PointerEventData>(data) != nullptr;
  if (kDataOf[index] == 2) return As<AxisEventData>(data) != nullptr;
  // Kinds that take plain data accept any event data, so a Select event may carry a
  // PointerEventData.
  return true;
}
#undef VELMORA_POINTER_EVENTS
// NOLINTEND(bugprone-macro-parentheses)

GameObject* ParentObject(GameObject* go) {
  // Null for a null object and for a root, which is what ends the upward walks that use it.
  Transform* p = go ? go->transform()->Parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

// False when an enabled canvas group on the way up (to the first that ignores its
// parents) stops raycasts.
bool GroupsBlockRaycasts(const Transform* from) {
  // The walk starts at the object itself. A group that ignores its parents ends it only after the
  // other groups on the same object have been checked, so any of those can still refuse the ray.
  for (const Transform* t = from; t; t = t->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->IsActiveAndEnabled()) continue;
      if (!g->BlocksRaycasts()) return false;
      if (g->IgnoreParentGroups()) stop = true;
    }
    if (stop) break;
  }
  return true;
}

// Every enabled raycast filter on the object lets the ray hit.
bool FiltersAccept(const GameObject* go, const Vector2& screen, const Camera* cam) {
  // Looks at this object's own components, not at its ancestors. A null camera stands for an
  // overlay canvas.
  for (const auto& c : go->Components()) {
    auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get());
    if (f && c->IsActiveAndEnabled() && !f->AcceptsRaycast(screen, cam)) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------

Camera* PointerEventData::pressEventCamera() const {
  // The press raycast holds handles, so a graphic destroyed since the press reads null and gives
  // no camera.
  Graphic* g = pointerPressRaycast.graphic.Get();
  Canvas* canvas = g ? g->GetCanvas() : nullptr;
  if (!canvas) return nullptr;
  canvas = canvas->RootCanvas();
  return canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : canvas->WorldCamera();
}

bool ExecuteEvents::Execute(GameObject* target, BaseEventData& data, PointerEvent kind) {
  // Data of the wrong type is turned away before any handler is looked up, so the result is false
  // even when the target has a handler for the kind.
  if (IsNull(target) || !Fits(data, kind)) return false;
  // Handlers may add or destroy components while they run, so the matching ones are first
  // collected as handles instead of iterating the live list.
  std::vector<Ref<Component>> comps;
  for (const auto& c : target->Components())
    if (Implements(c.get(), kind)) comps.emplace_back(c.get());
  bool any = false;
  for (auto& ref : comps) {
    Component* c = ref.Get();
    // Checked again for each handler, because an earlier one may have destroyed or disabled this
    // component.
    if (!c || !c->IsActiveAndEnabled()) continue;
    // Set before the call, so a handler that throws still counts as having handled the event.
    any = true;
    try {
      Dispatch(c, data, kind);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
  return any;
}

bool ExecuteEvents::CanHandle(GameObject* target, PointerEvent kind) {
  if (IsNull(target)) return false;
  for (const auto& c : target->Components())
    if (Implements(c.get(), kind) && c->IsActiveAndEnabled()) return true;
  return false;
}

GameObject* ExecuteEvents::GetEventHandler(GameObject* target, PointerEvent kind) {
  // Starts with the target itself, so an object with its own enabled handler wins over its
  // ancestors.
  for (GameObject* go = IsNull(target) ? nullptr : target; go; go = ParentObject(go))
    if (CanHandle(go, kind)) return go;
  return nullptr;
}

GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* target, BaseEventData& data, PointerEvent kind) {
  // Only the nearest object with a handler gets the event; it does not continue to objects further
  // up.
  GameObject* handler = GetEventHandler(target, kind);
  if (handler) Execute(handler, data, kind);
  return handler;
}

// ---------------------------------------------------------------------------------

GraphicRaycaster::~GraphicRaycaster() { OnDisable(); }

void GraphicRaycaster::OnEnable() {
  auto& all = Raycasters();
  // The search keeps a repeated enable from listing the raycaster twice, which would report each
  // of its hits twice.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

// Does nothing when the raycaster is not listed, so the destructor can call it even after a normal
// disable.
void GraphicRaycaster::OnDisable() {
  auto& all = Raycasters();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() { return Raycasters(); }

// Appends to `results` without clearing it, which lets RaycastAll gather the hits of several
// raycasters in one list.
void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->IsActiveAndEnabled()) return;
  const Camera* cam =
      canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : canvas->WorldCamera();
  // Pre-order: a child draws over its parent, a later sibling over an earlier one.
  std::vector<Transform*> stack{transform()};
  // Counts graphics in drawing order. A parent's graphic gets 0, its first child 1, that child's
  // own child 2 and the second child 3, so a higher number is drawn later.
  int depth = 0;
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // Skips the whole subtree, because the children are pushed only at the end of the loop body.
    if (!t->gameObject()->ActiveInHierarchy()) continue;
    for (Graphic* g : t->gameObject()->GetComponents<Graphic>()) {
      // Taken before the tests below, so graphics that are not hit still use up a number and the
      // order stays that of drawing.
      const int d = depth++;
      if (!g->IsActive() || !g->RaycastTarget()) continue;
      RectTransform* rt = g->rectTransform();
      if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, data.position, cam)) continue;
      if (!FiltersAccept(t->gameObject(), data.position, cam)) continue;
      if (ignoreReversedGraphics_) {
        // A graphic turned away from the viewer is its back side: not hit.
        const Vector3 view = cam ? cam->transform()->Forward() : Vector3(0, 0, 1);
        // A graphic turned 180 degrees about Y gives a dot product of -1 and is skipped; one seen
        // exactly edge-on gives 0 and is skipped as well.
        if (glm::dot(view, rt->Forward()) <= 0) continue;
      }
      if (!GroupsBlockRaycasts(t)) continue;
      RaycastResult r;
      r.gameObject = Ref<GameObject>(t->gameObject());
      r.graphic = Ref<Graphic>(g);
      r.depth = d;
      Canvas* own = g->GetCanvas();
      // A nested canvas that overrides sorting ranks its graphics by its own order; otherwise the
      // root canvas decides.
      r.sortingOrder =
          (own && own->OverrideSorting()) ? own->SortingOrder() : canvas->RootCanvas()->SortingOrder();
      r.screenPosition = data.position;
      // Fills in worldPosition, which the distance below is measured to. Without a camera the
      // distance is 0.
      RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, data.position, cam, r.worldPosition);
      r.distance = cam ? glm::length(r.worldPosition - cam->transform()->Position()) : 0.0f;
      results.push_back(r);
    }
    const auto& kids = t->Children();
    // Pushed in reverse so that the first child is popped first: for children A and B, B goes in
    // before A, and A's whole subtree is visited before B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
}

// ---------------------------------------------------------------------------------

EventSystem::~EventSystem() {
  if (CurrentSystem() == this) CurrentSystem() = nullptr;
}

EventSystem* EventSystem::Current() { return CurrentSystem(); }

void EventSystem::OnEnable() {
  // The first system enabled keeps the slot. Once it is disabled the slot stays empty until the
  // OnEnable of some system runs.
  if (!CurrentSystem()) CurrentSystem() = this;
}

void EventSystem::OnDisable() {
  if (CurrentSystem() == this) CurrentSystem() = nullptr;
}

void EventSystem::Update() {
  // Other enabled systems do nothing, so a frame's input is not processed twice.
  if (CurrentSystem() != this) return;
  const Vector3 mouse = Input::MousePosition();
  ProcessPointer({mouse.x, mouse.y}, Input::GetMouseButton(0));
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  results.clear();
  // Iterates over a copy, because raycast filters run during the loop and a change to the
  // registered list would invalidate the iterators.
  const std::vector<GraphicRaycaster*> all = Raycasters();
  for (GraphicRaycaster* r : all)
    if (r->IsActiveAndEnabled()) r->Raycast(data, results);
  // Higher sorting order first, then smaller distance, then higher depth. Two overlay hits with
  // equal order both have distance 0, so depth 7 comes before depth 3. Complete ties keep the
  // order in which the raycasters were registered.
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.depth > b.depth;
  });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  // A separate record keeps this query from touching the live pointer state. The cast is needed
  // because the record stores a non-const system pointer.
  PointerEventData probe(const_cast<EventSystem*>(this));
  if (pointerId < 0) {
    const Vector3 mouse = Input::MousePosition();
    probe.position = {mouse.x, mouse.y};
  } else {
    const auto& touches = Input::Touches();
    auto it =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == pointerId; });
    if (it == touches.end()) return false;
    probe.position = it->position;
  }
  std::vector<RaycastResult> hits;
  RaycastAll(probe, hits);
  return !hits.empty();
}

void EventSystem::ProcessPointer(const Vector2& position, bool pressed) {
  // Has to be computed before the position is overwritten. The first sample has no predecessor, so
  // its delta is zero instead of a jump from the origin.
  pointer_.delta = started_ ? position - pointer_.position : Vector2(0);
  pointer_.position = position;
  started_ = true;
  std::vector<RaycastResult> hits;
  RaycastAll(pointer_, hits);
  pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* hit = pointer_.pointerCurrentRaycast.gameObject.Get();

  // Press and release are edges between samples: for up, down, down, up, Press runs on the second
  // sample, neither runs on the third and Release runs on the fourth.
  const bool down = pressed && !wasPressed_;
  const bool up = !pressed && wasPressed_;
  wasPressed_ = pressed;
  if (down) Press(hit);
  if (up) Release(hit);
  HandleEnterExit(hit);
  // Also called on the sample of the press itself, where it raises nothing because Press has
  // zeroed the delta and cleared `dragging`.
  if (pressed) Drag();
}

void EventSystem::Press(GameObject* hit) {
  PointerEventData& p = pointer_;
  p.eligibleForClick = true;
  p.delta = Vector2(0);
  p.dragging = false;
  p.useDragThreshold = true;
  p.pressPosition = p.position;
  p.pointerPressRaycast = p.pointerCurrentRaycast;
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, p, PointerEvent::Down);
  // An object that handles Click but not Down still becomes the pressed object, so that Release
  // can click it.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler(hit, PointerEvent::Click);
  const float now = Time::UnscaledTime();
  if (pressed && pressed == p.pointerPress.Get() && now - p.clickTime < 0.3f)
    ++p.clickCount;
  else
    p.clickCount = 1;
  p.clickTime = now;
  p.pointerPress = Ref<GameObject>(pressed);
  p.rawPointerPress = Ref<GameObject>(hit);
  // Looked up separately from the pressed object, so the two may differ, as with a button inside a
  // scrolling area.
  p.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler(hit, PointerEvent::Drag));
  // Sent at the press, before any movement. The threshold flag was reset above, so a handler that
  // clears it here makes the drag begin with the first movement.
  if (p.pointerDrag) ExecuteEvents::Execute(p.pointerDrag.Get(), p, PointerEvent::InitializePotentialDrag);
}

void EventSystem::Release(GameObject* hit) {
  PointerEventData& p = pointer_;
  // With nothing pressed the target is null and Execute simply returns false.
  ExecuteEvents::Execute(p.pointerPress.Get(), p, PointerEvent::Up);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler(hit, PointerEvent::Click);
  // A click needs the release to find the same handler as the press: pressing A and letting go
  // over B sends Up to A and no Click.
  if (p.pointerPress && p.pointerPress.Get() == clickHandler && p.eligibleForClick)
    ExecuteEvents::Execute(p.pointerPress.Get(), p, PointerEvent::Click);
  // Drop goes to whatever lies under the pointer and comes before EndDrag, while the record still
  // names the dragged object.
  if (p.pointerDrag && p.dragging) ExecuteEvents::ExecuteHierarchy(hit, p, PointerEvent::Drop);
  p.eligibleForClick = false;
  p.pointerPress.Reset();
  p.rawPointerPress.Reset();
  if (p.pointerDrag && p.dragging) ExecuteEvents::Execute(p.pointerDrag.Get(), p, PointerEvent::EndDrag);
  p.dragging = false;
  p.pointerDrag.Reset();
}

void EventSystem::Drag() {
  PointerEventData& p = pointer_;
  if (!p.pointerDrag) return;
  const bool moving = p.delta != Vector2(0);
  // The distance is measured from the press position, so slow movement adds up over samples. With
  // the default threshold of 10, an offset of (6, 7) is about 9.2 and does not start a drag, while
  // (6, 8) is exactly 10 and does.
  if (!p.dragging && moving &&
      (!p.useDragThreshold ||
       glm::length(p.position - p.pressPosition) >= static_cast<float>(pixelDragThreshold_))) {
    // Handlers of BeginDrag still see `dragging` as false; the first Drag event follows in the
    // same sample.
    ExecuteEvents::Execute(p.pointerDrag.Get(), p, PointerEvent::BeginDrag);
    p.dragging = true;
  }
  // A pointer held still during a drag raises no Drag events.
  if (!p.dragging || !moving) return;
  // Clearing pointerPress here keeps Release from sending a second Up. When the pressed and
  // dragged object are the same, eligibility is left alone and a Click can still follow the drag.
  if (p.pointerPress.Get() != p.pointerDrag.Get()) {
    // Dragging something else than what was pressed: the press ends without a click.
    ExecuteEvents::Execute(p.pointerPress.Get(), p, PointerEvent::Up);
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
  }
  ExecuteEvents::Execute(p.pointerDrag.Get(), p, PointerEvent::Drag);
}

void EventSystem::HandleEnterExit(GameObject* newEnter) {
  PointerEventData& p = pointer_;
  GameObject* oldEnter = p.pointerEnter.Get();
  // Covers entering from nothing, leaving to nothing and an old target that has been destroyed. In
  // the last case its ancestors may still be in the hovered list and get their Exit from here.
  if (!newEnter || !oldEnter) {
    // Copied because handlers receive the record and could change its list during the loop.
    const std::vector<Ref<GameObject>> hovered = p.hovered;
    for (const auto& h : hovered) ExecuteEvents::Execute(h.Get(), p, PointerEvent::Exit);
    p.hovered.clear();
    if (!newEnter) {
      p.pointerEnter.Reset();
      return;
    }
  }
  if (oldEnter == newEnter) return;
  // The nearest object above both stays hovered.
  GameObject* common = nullptr;
  // For siblings A and B under a panel, moving from A to B finds the panel: A gets Exit, B gets
  // Enter and the panel gets neither. The inner break leaves only the inner loop; the test on
  // `common` ends the outer one.
  for (GameObject* a = oldEnter; a && !common; a = ParentObject(a))
    for (GameObject* b = newEnter; b; b = ParentObject(b))
      if (a == b) {
        common = a;
        break;
      }
  for (GameObject* t = oldEnter; t && t != common; t = ParentObject(t)) {
    ExecuteEvents::Execute(t, p, PointerEvent::Exit);
    // Also drops handles whose objects have been destroyed in the meantime.
    p.hovered.erase(std::remove_if(p.hovered.begin(), p.hovered.end(),
                                   [t](const Ref<GameObject>& r) { return r.Get() == t || !r; }),
                    p.hovered.end());
  }
  p.pointerEnter = Ref<GameObject>(newEnter);
  // Runs from the innermost object outwards. Each object is recorded as hovered even without an
  // Enter handler, so its Exit handler can still be reached later.
  for (GameObject* t = newEnter; t && t != common; t = ParentObject(t)) {
    ExecuteEvents::Execute(t, p, PointerEvent::Enter);
    p.hovered.emplace_back(t);
  }
}

// ---------------------------------------------------------------------------------

void RegisterEventSystemTypes() {
  // The strings are the names content uses for these types and fields. The function is a friend of
  // both classes, since the bound members are private.
  ComponentRegistry::Register<EventSystem>("EventSystem")
      .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold_);
  ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster")
      .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics_);
}

}  // namespace Engine
