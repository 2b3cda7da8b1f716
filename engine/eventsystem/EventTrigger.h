#pragma once
// The event trigger: a component that receives every one of the event system's
// seventeen event kinds for its object and runs the callbacks of the entries set up
// for that kind, in entry order. Kinds override a handler to do something else.
// An entry's callbacks are runtime subscribers (a copied trigger keeps its entries
// but not their subscribers). Entries stay where they are when others are added, so a
// callback may add entries while its own runs. Main thread only.

#include <deque>

#include "engine/core/Action.h"
#include "engine/eventsystem/EventSystem.h"

namespace Engine {

class EventTrigger : public MonoBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IInitializePotentialDragHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  struct Entry {
    PointerEvent eventID = PointerEvent::Enter;
    Action<BaseEventData&> callback;
  };

  EventTrigger() = default;
  EventTrigger(const EventTrigger& other) : MonoBehaviour(other), triggers_(other.triggers_) {}

  std::deque<Entry>& triggers() { return triggers_; }
  const std::deque<Entry>& triggers() const { return triggers_; }
  // The entry for `kind`, made at the end when there is none.
  Entry& EntryFor(PointerEvent kind);

  void OnPointerEnter(PointerEventData& e) override { Execute(PointerEvent::Enter, e); }
  void OnPointerExit(PointerEventData& e) override { Execute(PointerEvent::Exit, e); }
  void OnPointerDown(PointerEventData& e) override { Execute(PointerEvent::Down, e); }
  void OnPointerUp(PointerEventData& e) override { Execute(PointerEvent::Up, e); }
  void OnPointerClick(PointerEventData& e) override { Execute(PointerEvent::Click, e); }
  void OnBeginDrag(PointerEventData& e) override { Execute(PointerEvent::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Execute(PointerEvent::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Execute(PointerEvent::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Execute(PointerEvent::Drop, e); }
  void OnScroll(PointerEventData& e) override { Execute(PointerEvent::Scroll, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override {
    Execute(PointerEvent::InitializePotentialDrag, e);
  }
  void OnUpdateSelected(BaseEventData& e) override { Execute(PointerEvent::UpdateSelected, e); }
  void OnSelect(BaseEventData& e) override { Execute(PointerEvent::Select, e); }
  void OnDeselect(BaseEventData& e) override { Execute(PointerEvent::Deselect, e); }
  void OnMove(AxisEventData& e) override { Execute(PointerEvent::Move, e); }
  void OnSubmit(BaseEventData& e) override { Execute(PointerEvent::Submit, e); }
  void OnCancel(BaseEventData& e) override { Execute(PointerEvent::Cancel, e); }

  static void RegisterComponentType();

 protected:
  // Runs the callbacks of every entry for `kind`.
  void Execute(PointerEvent kind, BaseEventData& data);

 private:
  std::deque<Entry> triggers_;
};

}  // namespace Engine
