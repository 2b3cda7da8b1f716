/*
 * Drives the event system with simulated mouse input and checks which handlers run and in what
 * order. The fixture sets up a canvas with a raycaster and an event system, and its helpers place
 * graphics in screen pixels and attach probes that write to a log shared through a global pointer.
 * A pointer sample sets the mouse state and then steps the world once, since events are sent
 * during that step. Some tests skip the mouse and call the raycast or the event sending directly.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"

using namespace Engine;

namespace {

// Components are made by AddComponent without arguments, so they reach the running test's log
// through this pointer. It is null outside SetUp to TearDown, and a probe must not get an event
// then.
std::vector<std::string>* g_log = nullptr;

// Logs every pointer and drag event it gets as "<tag>:<event>".
class Probe : public MonoBehaviour,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler,
              public IDropHandler {
 public:
  std::string tag;
  void Log(const char* what) { g_log->push_back(tag + ":" + what); }
  void OnPointerEnter(PointerEventData&) override { Log("enter"); }
  void OnPointerExit(PointerEventData&) override { Log("exit"); }
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }
  void OnBeginDrag(PointerEventData&) override { Log("begindrag"); }
  void OnDrag(PointerEventData&) override { Log("drag"); }
  void OnEndDrag(PointerEventData&) override { Log("enddrag"); }
  void OnDrop(PointerEventData&) override { Log("drop"); }
};

// Handles clicks and nothing else, so the log stays empty unless a whole click arrives.
class ClickOnly : public MonoBehaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { g_log->push_back("clickonly"); }
};

class ThrowingClick : public MonoBehaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { throw std::runtime_error("click handler broke"); }
};

class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
    Input::Reset();
    g_log = &log;
    canvas = GameObject::CreateWithTransform<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();  // overlay: screen pixels are world units
    canvas->AddComponent<GraphicRaycaster>();
    systemObject = GameObject::Create("EventSystem");
    system = systemObject->AddComponent<EventSystem>();
  }
  void TearDown() override { g_log = nullptr; }

  // A 100 x 100 graphic centred at (cx, cy) in screen pixels.
  GameObject* Widget(const std::string& name, float cx, float cy, GameObject* parent = nullptr) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
    go->transform()->SetParent((parent ? parent : canvas)->transform(), false);
    go->AddComponent<Graphic>();
    auto* rt = go->TransformAs<RectTransform>();
    rt->SetSizeDelta({100, 100});
    // Sets the world position after parenting, so cx and cy mean screen pixels for a nested widget
    // too, not an offset from its parent.
    rt->SetPosition({cx, cy, 0});
    return go;
  }
  Probe* AddProbe(GameObject* go, std::string tag) {
    auto* p = go->AddComponent<Probe>();
    p->tag = std::move(tag);
    return p;
  }
  // One call is one input sample. A press or a release exists only as a difference between two
  // samples, so a click takes two calls.
  void Pointer(float x, float y, bool pressed) {
    Input::SetMousePosition({x, y, 0});
    Input::SetMouseButton(0, pressed);
    World::Step(0.016f);
  }

  std::vector<std::string> log;
  GameObject* canvas = nullptr;
  GameObject* systemObject = nullptr;
  EventSystem* system = nullptr;
};

}  // namespace

TEST_F(EventSystemTest, ClickReachesEveryHandlerAndSurvivesAThrowingOne) {
  GameObject* button = Widget("button", 200, 200);
  AddProbe(button, "a");
  // Sits between the two probes, so "b:click" in the log proves that the handlers after the
  // throwing one still run.
  button->AddComponent<ThrowingClick>();
  AddProbe(button, "b");

  // A first sample without the button makes enter come before down. In the drag test the button is
  // down from the first sample, and there down comes first.
  Pointer(200, 200, false);
  Pointer(200, 200, true);
  Pointer(205, 200, false);  // a small move stays under the drag threshold
  // Moves to an empty spot, which gives the exits.
  Pointer(500, 500, false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "b:enter", "a:down", "b:down", "a:up", "b:up",
                                           "a:click", "b:click", "a:exit", "b:exit"}));
  EXPECT_EQ(Console::Count(LogType::Exception, "click handler broke"), 1u);
}

TEST_F(EventSystemTest, ClickNeedsReleaseOverThePressedObjectAndBubblesUp) {
  GameObject* parent = Widget("parent", 200, 200);
  parent->AddComponent<ClickOnly>();
  // Lies exactly over its parent and is the one hit, so the click has to climb from it.
  GameObject* child = Widget("child", 200, 200, parent);  // no handler: the parent gets it
  (void)child;
  GameObject* other = Widget("other", 400, 200);
  (void)other;

  Pointer(200, 200, true);
  Pointer(200, 200, false);
  EXPECT_EQ(log, std::vector<std::string>{"clickonly"});

  log.clear();
  // The press lands on child and the release on other, 200 pixels to the right.
  Pointer(200, 200, true);
  Pointer(400, 200, false);  // released elsewhere: no click
  EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndDropsOnTheTarget) {
  GameObject* item = Widget("item", 200, 200);
  AddProbe(item, "item");
  GameObject* slot = Widget("slot", 400, 200);
  AddProbe(slot, "slot");

  Pointer(200, 200, true);
  // The distance counts from the press at x = 200: here it is 6 pixels, at the next sample 30.
  // That sample yields both begindrag and the first drag.
  Pointer(206, 200, true);  // under 10 pixels: no drag yet
  Pointer(230, 200, true);
  // Enter and exit follow the pointer, while drag keeps going to the item on which the press
  // began.
  Pointer(400, 200, true);
  // The release sends up to the pressed item although the pointer is over the slot. Drop goes to
  // the slot before the item gets enddrag, so the item can already know the outcome when its drag
  // ends.
  Pointer(400, 200, false);
  // Within one sample: press or release first, then enter/exit, then the drag.
  EXPECT_EQ(log,
            (std::vector<std::string>{"item:down", "item:enter", "item:begindrag", "item:drag", "item:exit",
                                      "slot:enter", "item:drag", "item:up", "slot:drop", "item:enddrag"}));
}

TEST_F(EventSystemTest, RaycastOrderAndWhatItSkips) {
  GameObject* under = Widget("under", 200, 200);
  GameObject* over = Widget("over", 200, 200);  // later sibling draws on top
  // Built by hand and passed straight to RaycastAll, so no mouse state or world step is involved.
  PointerEventData data(system);
  data.position = {200, 200};
  std::vector<RaycastResult> hits;
  system->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 2u);
  // Hits are ordered front to back, so the first one is the topmost.
  EXPECT_EQ(hits[0].gameObject.Get(), over);

  // Each change has to take the upper widget out of the hits, and its undo has to restore it
  // fully, because all cases share the same two widgets.
  struct Case {
    const char* name;
    void (*change)(GameObject* over);
    void (*undo)(GameObject* over);
  };
  const Case cases[] = {
      {"not a raycast target", [](GameObject* g) { g->GetComponent<Graphic>()->SetRaycastTarget(false); },
       [](GameObject* g) { g->GetComponent<Graphic>()->SetRaycastTarget(true); }},
      {"inactive", [](GameObject* g) { g->SetActive(false); }, [](GameObject* g) { g->SetActive(true); }},
      {"disabled graphic", [](GameObject* g) { g->GetComponent<Graphic>()->SetEnabled(false); },
       [](GameObject* g) { g->GetComponent<Graphic>()->SetEnabled(true); }},
      {"turned away",
       [](GameObject* g) {
         // Half a turn about Y shows the back of the graphic to the viewer.
         g->transform()->SetEulerAngles({0, 180, 0});
       },
       [](GameObject* g) {
         g->transform()->SetEulerAngles({0, 0, 0});
       }},
      {"group not blocking", [](GameObject* g) { g->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
       [](GameObject* g) { Object::DestroyImmediate(g->GetComponent<CanvasGroup>()); }},
  };
  for (const Case& c : cases) {
    c.change(over);
    // The same vector is passed each time, and a size of 1 shows that old hits are replaced, not
    // added to.
    system->RaycastAll(data, hits);
    ASSERT_EQ(hits.size(), 1u) << c.name;
    EXPECT_EQ(hits[0].gameObject.Get(), under) << c.name;
    c.undo(over);
  }

  // A canvas with a higher sorting order is on top whatever the depth.
  GameObject* top = GameObject::CreateWithTransform<RectTransform>("TopCanvas");
  // Sorting order is compared between canvases before depth, so the popup comes ahead of both
  // widgets below it.
  top->AddComponent<Canvas>()->SetSortingOrder(5);
  top->AddComponent<GraphicRaycaster>();
  GameObject* popup = Widget("popup", 200, 200, top);
  system->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject.Get(), popup);
  // The widgets cover 150 to 250 on both axes, so this point misses all three.
  data.position = {900, 600};
  system->RaycastAll(data, hits);
  EXPECT_TRUE(hits.empty());
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndReportsChangesOnly) {
  GameObject* go = Widget("toggle", 200, 200);
  auto* toggle = go->AddComponent<Toggle>();
  std::vector<bool> changes;
  toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
  // A new toggle starts switched on, so the first click turns it off.
  ASSERT_TRUE(toggle->IsOn());

  Pointer(200, 200, true);
  Pointer(200, 200, false);
  EXPECT_FALSE(toggle->IsOn());
  toggle->SetIsOn(false);  // same value: nothing
  toggle->SetIsOn(true);
  // Changes the state without adding an entry to changes.
  toggle->SetIsOnWithoutNotify(false);
  // From here on clicks must neither flip the toggle nor report anything.
  toggle->SetInteractable(false);
  Pointer(200, 200, true);
  Pointer(200, 200, false);
  // The first click gives false and SetIsOn(true) gives true; nothing else is reported.
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_FALSE(toggle->IsOn());
}

TEST_F(EventSystemTest, WithoutAnEventSystemNoInputIsProcessedButSendingStillWorks) {
  GameObject* button = Widget("button", 200, 200);
  AddProbe(button, "a");
  // The canvas and its raycaster stay, so the missing event system alone is what keeps the pointer
  // samples from reaching the probe.
  Object::DestroyImmediate(systemObject);
  EXPECT_EQ(EventSystem::Current(), nullptr);
  Pointer(200, 200, true);
  Pointer(200, 200, false);
  EXPECT_TRUE(log.empty());

  // Current() is null here, and event data can still be built from it.
  PointerEventData data(EventSystem::Current());
  // Execute calls the handlers on the given object directly, without a raycast. The result tells
  // whether the event was handled, and a null target gives false.
  EXPECT_TRUE(ExecuteEvents::Execute(button, data, PointerEvent::Click));
  EXPECT_EQ(log, std::vector<std::string>{"a:click"});
  EXPECT_FALSE(ExecuteEvents::Execute(nullptr, data, PointerEvent::Click));
}
