#pragma once
// The UI event system stand-in: pointer events (enter, exit, down, up, click), drags
// (begin, drag, end) and drops, raycasting of graphics by their rect transforms, and
// the dispatcher that hands an event to every handler on an object.
//
// A component handles an event by deriving from its handler interface
// (IPointerClickHandler, ...). Dispatch runs every enabled handler on the target
// object, in component order; an exception from one handler is logged to the engine's
// error log and the next handler still runs.
//
// Besides the pointer and drag events, the selection events (select, deselect, update
// selected), scroll, move, submit and cancel and the potential-drag start reach their
// handlers through the same dispatcher, so code and tests can send any of them.
//
// The event-system object is optional: without one no input is processed and
// EventSystem::Current() is null, while ExecuteEvents still delivers events that code
// sends itself. With one, each frame it reads Engine::Input (mouse position and
// left button) and raises the pointer and drag events on what the raycasters hit.
// Main thread only.

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class EventSystem;
class Camera;

// Object references in event records are handles: a handler may destroy what the
// record points at, and the record then reads null.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  float distance = 0;
  int depth = 0;         // drawing order inside the canvas: higher is on top
  int sortingOrder = 0;  // the root canvas's sorting order
  Vector3 worldPosition{0};
  Vector2 screenPosition{0};
  bool IsValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* es) : eventSystem_(es) {}
  virtual ~BaseEventData() = default;
  EventSystem* currentEventSystem() const { return eventSystem_; }
  bool used = false;
  void Use() { used = true; }

 private:
  EventSystem* eventSystem_;
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  explicit PointerEventData(EventSystem* es) : BaseEventData(es) {}

  int pointerId = -1;
  Vector2 position{0};
  Vector2 delta{0};
  Vector2 pressPosition{0};
  InputButton button = InputButton::Left;
  int clickCount = 0;
  float clickTime = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;
  // The wheel's or trackpad's travel of a scroll event.
  Vector2 scrollDelta{0};
  // The camera of the canvas that was pressed (null: overlay, or nothing pressed),
  // for converting the pointer into rect transforms' local space.
  Camera* pressEventCamera() const;
};

// A move command (arrow keys, a gamepad stick).
class AxisEventData : public BaseEventData {
 public:
  enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };
  explicit AxisEventData(EventSystem* es) : BaseEventData(es) {}
  Vector2 moveVector{0};
  MoveDirection moveDir = MoveDirection::None;
};

// --- Handler interfaces ---
struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
  virtual void OnDrop(PointerEventData& e) = 0;
};

struct IScrollHandler : virtual IEventSystemHandler {
  virtual void OnScroll(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IUpdateSelectedHandler : virtual IEventSystemHandler {
  virtual void OnUpdateSelected(BaseEventData& e) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler {
  virtual void OnSelect(BaseEventData& e) = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
  virtual void OnDeselect(BaseEventData& e) = 0;
};
struct IMoveHandler : virtual IEventSystemHandler {
  virtual void OnMove(AxisEventData& e) = 0;
};
struct ISubmitHandler : virtual IEventSystemHandler {
  virtual void OnSubmit(BaseEventData& e) = 0;
};
struct ICancelHandler : virtual IEventSystemHandler {
  virtual void OnCancel(BaseEventData& e) = 0;
};

enum class PointerEvent {
  Enter,
  Exit,
  Down,
  Up,
  Click,
  BeginDrag,
  Drag,
  EndDrag,
  Drop,
  Scroll,
  UpdateSelected,
  Select,
  Deselect,
  Move,
  InitializePotentialDrag,
  Submit,
  Cancel,
};
inline constexpr int kPointerEventKinds = 17;

class ExecuteEvents {
 public:
  // Runs the event on every enabled handler of `target`; true when there was one. A
  // pointer kind sent with data that is not pointer data (a move without axis data)
  // reaches no handler and counts as unhandled.
  static bool Execute(GameObject* target, BaseEventData& data, PointerEvent kind);
  // The first object from `target` upwards that has a handler, after running the
  // event there; null when none has.
  static GameObject* ExecuteHierarchy(GameObject* target, BaseEventData& data, PointerEvent kind);
  // The first object from `target` upwards with an enabled handler for the event.
  static GameObject* GetEventHandler(GameObject* target, PointerEvent kind);
  static bool CanHandle(GameObject* target, PointerEvent kind);
};

// Finds the graphics of one canvas under a screen point. Put it on the canvas's object.
class GraphicRaycaster : public UIBehaviour {
 public:
  GraphicRaycaster() = default;
  bool IgnoreReversedGraphics() const { return ignoreReversedGraphics_; }
  void SetIgnoreReversedGraphics(bool i) { ignoreReversedGraphics_ = i; }
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const;
  ~GraphicRaycaster() override;
  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<GraphicRaycaster*>& All();

 private:
  friend void RegisterEventSystemTypes();  // registers the content fields
  bool ignoreReversedGraphics_ = true;
};

class EventSystem : public UIBehaviour {
 public:
  EventSystem() = default;
  EventSystem(const EventSystem&) = delete;
  ~EventSystem() override;

  // The enabled event system, or null.
  static EventSystem* Current();

  int PixelDragThreshold() const { return pixelDragThreshold_; }
  void SetPixelDragThreshold(int t) { pixelDragThreshold_ = t; }

  // Every raycaster's hits, nearest first (sorting order, then depth).
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
  // Feeds one pointer sample (screen position, left button state) through the event
  // logic; Update does this with Engine::Input each frame.
  void ProcessPointer(const Vector2& position, bool pressed);
  // The pointer's record, as the last sample left it.
  const PointerEventData& Pointer() const { return pointer_; }
  // Whether a UI object lies under the mouse (pointer id -1) or under the touch of
  // that finger id now; false for a finger that is not touching.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandleEnterExit(GameObject* newEnter);
  void Press(GameObject* hit);
  void Release(GameObject* hit);
  void Drag();
  friend void RegisterEventSystemTypes();  // registers the content fields
  int pixelDragThreshold_ = 10;
  PointerEventData pointer_{this};
  bool wasPressed_ = false;
  bool started_ = false;
};

// Registers the event-system component types by name.
void RegisterEventSystemTypes();

}  // namespace Engine
