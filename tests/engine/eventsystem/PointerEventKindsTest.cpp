/*
 * Sends pointer, selection and move events straight to one object through ExecuteEvents::Execute
 * and checks which handler answers. A single component implements the handler interfaces and logs
 * a name for each call, so the log shows both that the right handler ran and that no other did.
 * Execute returns whether the event was taken, and the kinds fall into three groups by the data
 * they travel with: PointerEventData, BaseEventData and AxisEventData. One test goes through the
 * kinds with matching data, the other pairs kinds with data of the wrong type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/eventsystem/EventSystem.h"

namespace {

using namespace Engine;

// Records every kind it receives.
class AllKinds : public MonoBehaviour,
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
                 public IUpdateSelectedHandler,
                 public ISelectHandler,
                 public IDeselectHandler,
                 public IMoveHandler,
                 public IInitializePotentialDragHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
 public:
  // Handler names in order of arrival. It is cleared before a send, so comparing it with a
  // one-element list also proves that no second handler ran.
  std::vector<std::string> got;
  void OnPointerEnter(PointerEventData&) override { got.push_back("Enter"); }
  void OnPointerExit(PointerEventData&) override { got.push_back("Exit"); }
  void OnPointerDown(PointerEventData&) override { got.push_back("Down"); }
  void OnPointerUp(PointerEventData&) override { got.push_back("Up"); }
  void OnPointerClick(PointerEventData&) override { got.push_back("Click"); }
  void OnBeginDrag(PointerEventData&) override { got.push_back("BeginDrag"); }
  void OnDrag(PointerEventData&) override { got.push_back("Drag"); }
  void OnEndDrag(PointerEventData&) override { got.push_back("EndDrag"); }
  void OnDrop(PointerEventData&) override { got.push_back("Drop"); }
  void OnScroll(PointerEventData&) override { got.push_back("Scroll"); }
  void OnUpdateSelected(BaseEventData&) override { got.push_back("UpdateSelected"); }
  void OnSelect(BaseEventData&) override { got.push_back("Select"); }
  void OnDeselect(BaseEventData&) override { got.push_back("Deselect"); }
  // The direction's number goes into the entry, so the log proves that the axis data itself
  // arrived and not merely that some move handler was called.
  void OnMove(AxisEventData& e) override {
    got.push_back("Move" + std::to_string(static_cast<int>(e.moveDir)));
  }
  void OnInitializePotentialDrag(PointerEventData&) override { got.push_back("InitializePotentialDrag"); }
  void OnSubmit(BaseEventData&) override { got.push_back("Submit"); }
  void OnCancel(BaseEventData&) override { got.push_back("Cancel"); }
};

// Resetting the world on both sides keeps objects of one test from reaching the next, whichever
// order the tests run in.
class PointerEventKindsTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
};

// Table driven: a kind sits in the table of the data type its handler takes, beside the name that
// handler logs. A new kind needs a handler in AllKinds and a row in the matching table.
TEST_F(PointerEventKindsTest, EveryKindReachesItsHandlerWithItsOwnData) {
  GameObject* go = GameObject::Create("Target");
  auto* h = go->AddComponent<AllKinds>();
  struct Case {
    PointerEvent kind;
    const char* expect;
  };
  const Case pointerKinds[] = {{PointerEvent::Enter, "Enter"},
                               {PointerEvent::Exit, "Exit"},
                               {PointerEvent::Down, "Down"},
                               {PointerEvent::Up, "Up"},
                               {PointerEvent::Click, "Click"},
                               {PointerEvent::BeginDrag, "BeginDrag"},
                               {PointerEvent::Drag, "Drag"},
                               {PointerEvent::EndDrag, "EndDrag"},
                               {PointerEvent::Drop, "Drop"},
                               {PointerEvent::Scroll, "Scroll"},
                               {PointerEvent::InitializePotentialDrag, "InitializePotentialDrag"}};
  const Case plainKinds[] = {{PointerEvent::UpdateSelected, "UpdateSelected"},
                             {PointerEvent::Select, "Select"},
                             {PointerEvent::Deselect, "Deselect"},
                             {PointerEvent::Submit, "Submit"},
                             {PointerEvent::Cancel, "Cancel"}};
  PointerEventData pointer(nullptr);
  BaseEventData plain(nullptr);
  AxisEventData move(nullptr);
  // Down has the number 3, which is why the entry expected further down reads "Move3".
  move.moveDir = AxisEventData::MoveDirection::Down;
  int sent = 0;
  for (const Case& c : pointerKinds) {
    h->got.clear();
    EXPECT_TRUE(ExecuteEvents::Execute(go, pointer, c.kind)) << c.expect;
    EXPECT_EQ(h->got, std::vector<std::string>{c.expect});
    ++sent;
  }
  for (const Case& c : plainKinds) {
    h->got.clear();
    EXPECT_TRUE(ExecuteEvents::Execute(go, plain, c.kind)) << c.expect;
    EXPECT_EQ(h->got, std::vector<std::string>{c.expect});
    ++sent;
  }
  h->got.clear();
  EXPECT_TRUE(ExecuteEvents::Execute(go, move, PointerEvent::Move));
  EXPECT_EQ(h->got, std::vector<std::string>{"Move3"});
  ++sent;
  // 11 pointer kinds, 5 plain kinds and the one move make 17. If the constant grows without a new
  // case here, this comparison fails.
  EXPECT_EQ(sent, kPointerEventKinds);
}

// The kind decides which data type is required. Click refuses plain data because its handler needs
// the pointer part, and Move refuses pointer data because that carries no axis.
TEST_F(PointerEventKindsTest, DataOfAnotherTypeReachesNoHandler) {
  GameObject* go = GameObject::Create("Target");
  auto* h = go->AddComponent<AllKinds>();
  BaseEventData plain(nullptr);
  PointerEventData pointer(nullptr);
  EXPECT_FALSE(ExecuteEvents::Execute(go, plain, PointerEvent::Click));
  EXPECT_FALSE(ExecuteEvents::Execute(go, pointer, PointerEvent::Move));
  // Pointer data is also plain data: a selection event takes it.
  EXPECT_TRUE(ExecuteEvents::Execute(go, pointer, PointerEvent::Select));
  // The two refused sends left no entry, so the accepted Select stands alone although the log was
  // never cleared.
  EXPECT_EQ(h->got, std::vector<std::string>{"Select"});
}

}  // namespace
