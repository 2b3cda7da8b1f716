/*
 * Checks how a listener component passes UI events to chains of callbacks that code adds and
 * removes at run time. Send dispatches one event to an object, and the callbacks record what ran
 * and in which order. The fixture also puts a recording callback in the trigger entry of each
 * kind, so a test can tell whether a chain or the scene's entry handled an event. The later tests
 * cover duplicates and removal, changes made while a chain runs, and copies of the object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/eventsystem/EventSystem.h"
#include "ui/scroll/EventTriggerListener.h"

namespace Velmora {
namespace {

using Engine::AxisEventData;
using Engine::BaseEventData;
using Engine::ExecuteEvents;
using Engine::PointerEvent;
using Engine::PointerEventData;

// Sends one event of `kind` with data of the kind's type.
void Send(Engine::GameObject* go, PointerEvent kind) {
  PointerEventData pointer(nullptr);
  AxisEventData axis(nullptr);
  BaseEventData base(nullptr);
  // The data type has to fit the kind: axis data for Move, plain base data for the selection
  // kinds, Submit and Cancel, and pointer data for the rest. A new kind without pointer data needs
  // a case of its own, or the default would send it the wrong type.
  switch (kind) {
    case PointerEvent::Move:
      ExecuteEvents::Execute(go, axis, kind);
      return;
    case PointerEvent::UpdateSelected:
    case PointerEvent::Select:
    case PointerEvent::Deselect:
    case PointerEvent::Submit:
    case PointerEvent::Cancel:
      ExecuteEvents::Execute(go, base, kind);
      return;
    default:
      ExecuteEvents::Execute(go, pointer, kind);
  }
}

class EventTriggerListenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    listener_ = Engine::GameObject::Create("Button")->AddComponent<EventTriggerListener>();
    // What a scene would have configured for every kind.
    for (int k = 0; k < Engine::kPointerEventKinds; ++k) {
      const auto kind = static_cast<PointerEvent>(k);
      // `k` is captured by value because the loop is over when events arrive, while the record
      // itself is reached through the fixture.
      listener_->EntryFor(kind).callback.Add([this, k](BaseEventData&) { sceneCalls_.push_back(k); });
    }
  }

  // Adds a recording callback to the chain of `kind`; false for the three kinds the
  // listener leaves to the trigger.
  bool AddRecorder(PointerEvent kind, std::vector<int>& calls) {
    const int k = static_cast<int>(kind);
    EventTriggerListener& l = *listener_;
    // Chains differ in the data type they accept, so one recorder of each type is made and the
    // switch adds the one that fits. `calls` is held by reference and must outlive the events sent
    // later.
    EventTriggerListener::PointerEventDelegate p = [&calls, k](PointerEventData&) { calls.push_back(k); };
    EventTriggerListener::BaseEventDelegate b = [&calls, k](BaseEventData&) { calls.push_back(k); };
    EventTriggerListener::AxisEventDelegate a = [&calls, k](AxisEventData&) { calls.push_back(k); };
    switch (kind) {
      case PointerEvent::Enter:
        l.PointerEnterEvent.Add(p);
        return true;
      case PointerEvent::Exit:
        l.PointerExitEvent.Add(p);
        return true;
      case PointerEvent::Down:
        l.PointerDownEvent.Add(p);
        return true;
      case PointerEvent::Up:
        l.PointerUpEvent.Add(p);
        return true;
      case PointerEvent::Click:
        l.PointerClickEvent.Add(p);
        return true;
      case PointerEvent::BeginDrag:
        l.BeginDragEvent.Add(p);
        return true;
      case PointerEvent::Drag:
        l.DragEvent.Add(p);
        return true;
      case PointerEvent::EndDrag:
        l.EndDragEvent.Add(p);
        return true;
      case PointerEvent::Drop:
        l.DropEvent.Add(p);
        return true;
      case PointerEvent::UpdateSelected:
        l.UpdateSelectedEvent.Add(b);
        return true;
      case PointerEvent::Select:
        l.SelectEvent.Add(b);
        return true;
      case PointerEvent::Deselect:
        l.DeselectEvent.Add(b);
        return true;
      case PointerEvent::Move:
        l.MoveEvent.Add(a);
        return true;
      case PointerEvent::Cancel:
        l.CancelEvent.Add(b);
        return true;
      case PointerEvent::Scroll:
      case PointerEvent::InitializePotentialDrag:
      case PointerEvent::Submit:
        return false;
    }
    // Reached only for a value outside the kinds listed above, which the tests' casts from int
    // could produce if a kind were added.
    return false;
  }

  // Owned by the world, not by the fixture; stale after a World::Reset or once a test destroys the
  // component.
  EventTriggerListener* listener_ = nullptr;
  std::vector<int> sceneCalls_;
};

TEST_F(EventTriggerListenerTest, EachKindFeedsItsOwnChainInPlaceOfTheScenesCallbacks) {
  // Nothing added: the fourteen kinds do nothing at all, the other three run the scene's.
  for (int k = 0; k < Engine::kPointerEventKinds; ++k)
    Send(listener_->gameObject(), static_cast<PointerEvent>(k));
  // An empty chain does not fall back to the scene's entry, so just three numbers appear, in the
  // rising order in which the kinds were sent.
  EXPECT_EQ(sceneCalls_, (std::vector<int>{static_cast<int>(PointerEvent::Scroll),
                                           static_cast<int>(PointerEvent::InitializePotentialDrag),
                                           static_cast<int>(PointerEvent::Submit)}));

  std::vector<int> calls;
  int chains = 0;
  // The bool counts as 1 or 0, so the sum is the number of kinds that have a chain: 14 of the 17
  // in the switch.
  for (int k = 0; k < Engine::kPointerEventKinds; ++k)
    chains += AddRecorder(static_cast<PointerEvent>(k), calls);
  EXPECT_EQ(chains, 14);
  for (int k = 0; k < Engine::kPointerEventKinds; ++k) {
    SCOPED_TRACE(k);
    calls.clear();
    sceneCalls_.clear();
    const auto kind = static_cast<PointerEvent>(k);
    Send(listener_->gameObject(), kind);
    const bool own = kind != PointerEvent::Scroll && kind != PointerEvent::InitializePotentialDrag &&
                     kind != PointerEvent::Submit;
    // The recorders of the other kinds stay attached during each send, so a chain wired to the
    // wrong kind shows up as a foreign number, and one run twice as two entries.
    EXPECT_EQ(calls, own ? std::vector<int>{k} : std::vector<int>{});
    EXPECT_EQ(sceneCalls_, own ? std::vector<int>{} : std::vector<int>{k});
  }
}

TEST_F(EventTriggerListenerTest, ACallbackAddedTwiceRunsTwiceAndOneRemoveTakesTheLast) {
  std::string order;
  EventTriggerListener::PointerEventDelegate a = [&](PointerEventData&) { order += "a"; };
  EventTriggerListener::PointerEventDelegate b = [&](PointerEventData&) { order += "b"; };
  // Does the same as `a` but was made separately. Removal goes by the identity of the delegate,
  // which copies of `a` share and this one does not.
  EventTriggerListener::PointerEventDelegate lookalike = [&](PointerEventData&) { order += "a"; };
  auto& chain = listener_->PointerClickEvent;
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* runs;
  };
  // The steps share one chain and each starts from what the last one left, so their order matters.
  // Taking the last "a" from "aba" leaves "ab"; taking the first would leave "ba".
  const Step steps[] = {
      {"a, b, a",
       [&] {
         chain += a;
         chain += b;
         chain += a;
       },
       "aba"},
      {"one remove of a takes the last", [&] { chain -= a; }, "ab"},
      {"a callback made separately is another callback", [&] { chain -= lookalike; }, "ab"},
      {"removing what is not there changes nothing",
       [&] {
         chain -= a;
         chain -= a;
       },
       "b"},
      {"removing from an empty chain",
       [&] {
         chain -= b;
         chain -= b;
       },
       ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    order.clear();
    Send(listener_->gameObject(), PointerEvent::Click);
    EXPECT_EQ(order, s.runs);
  }
}

TEST_F(EventTriggerListenerTest, ACallbackThatChangesTheChainChangesOnlyLaterEvents) {
  std::string order;
  auto& chain = listener_->PointerDownEvent;
  EventTriggerListener::PointerEventDelegate late = [&](PointerEventData&) { order += "L"; };
  EventTriggerListener::PointerEventDelegate second = [&](PointerEventData&) { order += "2"; };
  // Declared before it is assigned so that the lambda can name itself by reference; it must have
  // its value before it goes into the chain.
  EventTriggerListener::PointerEventDelegate first;
  first = [&](PointerEventData&) {
    order += "1";
    chain -= first;   // itself
    chain -= second;  // one not reached yet
    chain += late;    // one added while running
  };
  chain += first;
  chain += second;
  // An event runs the chain as it stood at the start: `second` still runs although already
  // removed, and `late` has to wait. Afterwards the chain holds only `late`, so the next event
  // gives "L".
  Send(listener_->gameObject(), PointerEvent::Down);
  EXPECT_EQ(order, "12");
  order.clear();
  Send(listener_->gameObject(), PointerEvent::Down);
  EXPECT_EQ(order, "L");

  // A callback that destroys the listener: the rest of this event still runs safely.
  order.clear();
  // The component goes away in the middle of its own chain, so the rest of the run cannot depend
  // on storage inside it. The "y" after "x" shows that the second callback was still reached.
  listener_->PointerUpEvent += [&](PointerEventData&) {
    order += "x";
    Engine::Object::DestroyImmediate(listener_);
  };
  listener_->PointerUpEvent += [&](PointerEventData&) { order += "y"; };
  // Read before the event, because `listener_` points at a destroyed component afterwards. Only
  // the component is destroyed, so the object can be sent a second event.
  Engine::GameObject* go = listener_->gameObject();
  Send(go, PointerEvent::Up);
  EXPECT_EQ(order, "xy");
  Send(go, PointerEvent::Up);  // gone: no handler
  EXPECT_EQ(order, "xy");
}

TEST_F(EventTriggerListenerTest, ACopyStartsWithEmptyChains) {
  int runs = 0;
  listener_->PointerClickEvent += [&](PointerEventData&) { ++runs; };
  Engine::GameObject* copy = Engine::Instantiate(listener_->gameObject());
  auto* copied = copy->GetComponent<EventTriggerListener>();
  ASSERT_NE(copied, nullptr);
  // Checked directly and then with a click: the lambda holds `runs` by reference, so a callback
  // carried over to the copy would raise the count.
  EXPECT_TRUE(copied->PointerClickEvent.Empty());
  Send(copy, PointerEvent::Click);
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace Velmora
