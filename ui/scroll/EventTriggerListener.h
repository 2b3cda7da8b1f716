#pragma once
// An event trigger whose fourteen pointer, drag, selection and navigation kinds feed
// chains of callbacks that code adds and removes at run time, in place of the
// trigger's own entries for those kinds (scroll, submit and the start of a potential
// drag keep the trigger's behaviour). A callback may be in a chain more than once;
// removing takes out its last occurrence. A chain runs over a copy of itself, so a
// callback that adds or removes callbacks (or destroys the listener) changes only
// later events. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/eventsystem/EventTrigger.h"

namespace Velmora {

// A callback with an identity: copies of one callback compare equal, two callbacks
// made separately never do, so the one added can be removed again.
template <class Data>
class TriggerDelegate {
 public:
  TriggerDelegate() = default;
  template <class F>
  requires std::is_invocable_v<F&, Data&> &&(!std::is_same_v<std::decay_t<F>, TriggerDelegate>)
      TriggerDelegate(F f)  // NOLINT(google-explicit-constructor): made from lambdas in place
      : fn_(std::make_shared<const std::function<void(Data&)>>(std::move(f))) {}
  void operator()(Data& d) const {
    if (fn_ && *fn_) (*fn_)(d);
  }
  explicit operator bool() const { return fn_ && *fn_; }
  bool operator==(const TriggerDelegate& o) const { return fn_ == o.fn_; }

 private:
  std::shared_ptr<const std::function<void(Data&)>> fn_;
};

template <class Delegate>
class TriggerChain {
 public:
  // A copied listener starts with empty chains: the callbacks belong to the original.
  TriggerChain() = default;
  TriggerChain(const TriggerChain&) {}
  TriggerChain& operator=(const TriggerChain&) { return *this; }

  void Add(const Delegate& d) { chain_.push_back(d); }
  void Remove(const Delegate& d) {
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it)
      if (*it == d) {
        chain_.erase(std::next(it).base());
        return;
      }
  }
  TriggerChain& operator+=(const Delegate& d) {
    Add(d);
    return *this;
  }
  TriggerChain& operator-=(const Delegate& d) {
    Remove(d);
    return *this;
  }
  std::size_t Count() const { return chain_.size(); }
  bool Empty() const { return chain_.empty(); }

  template <class Data>
  void Invoke(Data& data) const {
    if (chain_.empty()) return;
    const std::vector<Delegate> snapshot = chain_;
    for (const Delegate& d : snapshot) d(data);
  }

 private:
  std::vector<Delegate> chain_;
};

class EventTriggerListener : public Engine::EventTrigger {
 public:
  using PointerEventDelegate = TriggerDelegate<Engine::PointerEventData>;
  using BaseEventDelegate = TriggerDelegate<Engine::BaseEventData>;
  using AxisEventDelegate = TriggerDelegate<Engine::AxisEventData>;

  EventTriggerListener() = default;
  EventTriggerListener(const EventTriggerListener& other) : Engine::EventTrigger(other) {}

  TriggerChain<PointerEventDelegate> PointerEnterEvent;
  TriggerChain<PointerEventDelegate> PointerExitEvent;
  TriggerChain<PointerEventDelegate> DragEvent;
  TriggerChain<PointerEventDelegate> DropEvent;
  TriggerChain<PointerEventDelegate> PointerDownEvent;
  TriggerChain<PointerEventDelegate> PointerUpEvent;
  TriggerChain<PointerEventDelegate> PointerClickEvent;
  TriggerChain<BaseEventDelegate> SelectEvent;
  TriggerChain<BaseEventDelegate> DeselectEvent;
  TriggerChain<AxisEventDelegate> MoveEvent;
  TriggerChain<BaseEventDelegate> UpdateSelectedEvent;
  TriggerChain<PointerEventDelegate> BeginDragEvent;
  TriggerChain<PointerEventDelegate> EndDragEvent;
  TriggerChain<BaseEventDelegate> CancelEvent;

  void OnPointerEnter(Engine::PointerEventData& e) override { PointerEnterEvent.Invoke(e); }
  void OnPointerExit(Engine::PointerEventData& e) override { PointerExitEvent.Invoke(e); }
  void OnDrag(Engine::PointerEventData& e) override { DragEvent.Invoke(e); }
  void OnDrop(Engine::PointerEventData& e) override { DropEvent.Invoke(e); }
  void OnPointerDown(Engine::PointerEventData& e) override { PointerDownEvent.Invoke(e); }
  void OnPointerUp(Engine::PointerEventData& e) override { PointerUpEvent.Invoke(e); }
  void OnPointerClick(Engine::PointerEventData& e) override { PointerClickEvent.Invoke(e); }
  void OnSelect(Engine::BaseEventData& e) override { SelectEvent.Invoke(e); }
  void OnDeselect(Engine::BaseEventData& e) override { DeselectEvent.Invoke(e); }
  void OnMove(Engine::AxisEventData& e) override { MoveEvent.Invoke(e); }
  void OnUpdateSelected(Engine::BaseEventData& e) override { UpdateSelectedEvent.Invoke(e); }
  void OnBeginDrag(Engine::PointerEventData& e) override { BeginDragEvent.Invoke(e); }
  void OnEndDrag(Engine::PointerEventData& e) override { EndDragEvent.Invoke(e); }
  void OnCancel(Engine::BaseEventData& e) override { CancelEvent.Invoke(e); }

  static void RegisterComponentType();
};

}  // namespace Velmora
