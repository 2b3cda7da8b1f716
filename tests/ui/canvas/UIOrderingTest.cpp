#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/pools/ListPool.h"
#include "ui/canvas/UIManager.h"
#include "ui/canvas/UIOrderCanvas.h"

namespace Game {
namespace {

using Engine::Canvas;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Transform;

// An ordering kind that only records what it is given.
struct RecordingOrder : UIOrderCanvas {
  int order = 0;
  int calls = 0;
  void SetOrder(int o) override {
    order = o;
    ++calls;
  }
};

class UIOrderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Screen::SetResolution(1280, 720);
    root = Node("UIRoot", nullptr);
    rootCanvas = root->gameObject()->AddComponent<Canvas>();
    manager = root->gameObject()->AddComponent<UIManager>();
  }

  static RectTransform* Node(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go->TransformAs<RectTransform>();
  }
  // A nested canvas that overrides sorting, with its sorting order.
  static Canvas* SortingCanvas(RectTransform* at, int order) {
    Canvas* c = at->gameObject()->AddComponent<Canvas>();
    c->SetOverrideSorting(true);
    c->SetSortingOrder(order);
    return c;
  }
  static UIOrderCanvasOverrider* Overrider(RectTransform* at, bool below = false) {
    auto* o = at->gameObject()->AddComponent<UIOrderCanvasOverrider>();
    o->below = below;
    return o;
  }
  static int OrderOf(const UIOrderCanvasOverrider* o) { return o->OverrideCanvas()->SortingOrder(); }
  static void Frame() { Engine::World::Step(1.0f / 30); }

  RectTransform* root = nullptr;
  Canvas* rootCanvas = nullptr;
  UIManager* manager = nullptr;
};

TEST_F(UIOrderingTest, OrdersAroundTheSortingCanvasOrder) {
  struct Case {
    const char* name;
    std::vector<bool> below;  // one overrider per child, in sibling order
    std::vector<int> sortingOrders;
  };
  const Case cases[] = {
      // Below components come first whatever their place among the siblings.
      {"two below, three above", {false, true, false, true, false}, {11, 8, 12, 9, 13}},
      {"all below", {true, true, true}, {7, 8, 9}},
      {"none below", {false, false, false}, {11, 12, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    RectTransform* popup = Node("Popup", root);
    SortingCanvas(popup, 10);
    std::vector<UIOrderCanvasOverrider*> items;
    for (size_t i = 0; i < c.below.size(); ++i)
      items.push_back(Overrider(Node("Item" + std::to_string(i), popup), c.below[i]));
    Frame();
    for (size_t i = 0; i < items.size(); ++i)
      EXPECT_EQ(OrderOf(items[i]), c.sortingOrders[i]) << "item " << i;
  }
}

TEST_F(UIOrderingTest, SiblingPathsCompareFromTheTopAndAncestorsComeFirst) {
  RectTransform* s = Node("Sorting", root);
  Canvas* sorting = SortingCanvas(s, 0);
  // Path (3, 0): fourth child of the first child. Path (1, 2): second child of the third.
  RectTransform* p0 = Node("P0", s);
  Node("P1", s);
  RectTransform* p2 = Node("P2", s);
  for (int i = 0; i < 3; ++i) Node("Pad", p0);
  auto* deep = p0->gameObject()->AddComponent<RecordingOrder>();  // path (0)
  auto* a = Node("A", p0)->gameObject()->AddComponent<RecordingOrder>();
  Node("Pad", p2);
  auto* b = Node("B", p2)->gameObject()->AddComponent<RecordingOrder>();
  auto* parentOfB = p2->gameObject()->AddComponent<RecordingOrder>();
  Frame();

  EXPECT_EQ(a->SiblingIndexs(), (std::vector<int>{3, 0}));
  EXPECT_EQ(b->SiblingIndexs(), (std::vector<int>{1, 2}));
  EXPECT_EQ(a->SortingCanvas(), sorting);
  EXPECT_LT(a->CompareTo(*b), 0);
  EXPECT_GT(b->CompareTo(*a), 0);
  EXPECT_LT(deep->CompareTo(*a), 0);  // (0) is an ancestor of (3, 0)
  // Numbered in that order: the object before its child, the first branch before the third.
  EXPECT_EQ(deep->order, 1);
  EXPECT_EQ(a->order, 2);
  EXPECT_EQ(parentOfB->order, 3);
  EXPECT_EQ(b->order, 4);
}

TEST_F(UIOrderingTest, ComponentsWithoutSortingCanvasGetNoOrder) {
  // On a root object: neither a sorting canvas nor a closest parent canvas.
  auto* loose = Node("Loose", nullptr)->gameObject()->AddComponent<RecordingOrder>();
  // Under canvases none of which overrides sorting (the root canvas does not either).
  RectTransform* plain = Node("Plain", root);
  plain->gameObject()->AddComponent<Canvas>();
  UIOrderCanvasOverrider* o = Overrider(Node("Item", plain));
  o->OverrideCanvas()->SetSortingOrder(42);
  Frame();

  EXPECT_EQ(loose->SortingCanvas(), nullptr);
  EXPECT_EQ(loose->ClosestParentCanvas(), nullptr);
  EXPECT_EQ(loose->calls, 0);
  EXPECT_EQ(o->SortingCanvas(), nullptr);
  EXPECT_EQ(o->ClosestParentCanvas(), plain->gameObject()->GetComponent<Canvas>());
  EXPECT_TRUE(o->SiblingIndexs().empty());
  EXPECT_EQ(OrderOf(o), 42);
  EXPECT_EQ(manager->RegisteredCount(), 0u);

  // A root canvas that overrides sorting counts.
  rootCanvas->SetOverrideSorting(true);
  rootCanvas->SetSortingOrder(5);
  Frame();
  EXPECT_EQ(o->SortingCanvas(), rootCanvas);
  EXPECT_EQ(OrderOf(o), 6);
}

TEST_F(UIOrderingTest, MovingToAnotherSortingCanvasRenumbersOnlyTheNewList) {
  RectTransform* s1 = Node("S1", root);
  Canvas* c1 = SortingCanvas(s1, 10);
  RectTransform* s2 = Node("S2", root);
  Canvas* c2 = SortingCanvas(s2, 20);
  auto* a = Overrider(Node("A", s1));
  RectTransform* bNode = Node("B", s1);
  auto* b = Overrider(bNode);
  auto* c = Overrider(Node("C", s1));
  auto* d = Overrider(Node("D", s2));
  Frame();
  EXPECT_EQ(OrderOf(a), 11);
  EXPECT_EQ(OrderOf(c), 13);
  EXPECT_EQ(OrderOf(d), 21);

  bNode->SetParent(s2, false);
  Frame();
  EXPECT_EQ(manager->RegisteredCanvas(b), c2);
  ASSERT_NE(manager->ListOf(c1), nullptr);
  EXPECT_EQ(manager->ListOf(c1)->size(), 2u);
  EXPECT_EQ(OrderOf(a), 11);
  EXPECT_EQ(OrderOf(c), 13);  // the old list keeps its numbers
  EXPECT_EQ(OrderOf(d), 21);
  EXPECT_EQ(OrderOf(b), 22);

  // A change of sibling order alone marks nothing; the paths recorded at the next marks
  // pick it up.
  bNode->SetAsFirstSibling();
  Frame();
  EXPECT_EQ(OrderOf(b), 22);
  for (UIOrderCanvas* o : {static_cast<UIOrderCanvas*>(b), static_cast<UIOrderCanvas*>(d)}) {
    o->SetEnabled(false);
    o->SetEnabled(true);
  }
  Frame();
  EXPECT_EQ(OrderOf(b), 21);
  EXPECT_EQ(OrderOf(d), 22);
}

TEST_F(UIOrderingTest, ListsFollowNewSiblingOrderWhetherOneOrAllMoved) {
  RectTransform* s = Node("Sorting", root);
  SortingCanvas(s, 0);
  std::vector<RecordingOrder*> items;
  for (int i = 0; i < 30; ++i) items.push_back(Node("Item", s)->gameObject()->AddComponent<RecordingOrder>());
  Frame();
  auto expectSiblingOrder = [&] {
    for (RecordingOrder* o : items) EXPECT_EQ(o->order, o->transform()->GetSiblingIndex() + 1);
  };
  expectSiblingOrder();
  auto remark = [](RecordingOrder* o) {
    o->SetEnabled(false);
    o->SetEnabled(true);
  };

  // One moved to the front.
  items[20]->transform()->SetAsFirstSibling();
  for (RecordingOrder* o : items) remark(o);
  Frame();
  expectSiblingOrder();

  // Every one moved: the order reversed.
  for (RecordingOrder* o : items) o->transform()->SetAsFirstSibling();
  for (RecordingOrder* o : items) remark(o);
  Frame();
  expectSiblingOrder();
}

TEST_F(UIOrderingTest, DisabledSortingCanvasDisablesTheNestedCanvasAtTheNextPass) {
  RectTransform* s = Node("Sorting", root);
  Canvas* sorting = SortingCanvas(s, 0);
  RectTransform* itemNode = Node("Item", s);
  UIOrderCanvasOverrider* item = Overrider(itemNode);
  auto* inner = Node("Inner", itemNode)->gameObject()->AddComponent<RecordingOrder>();
  Frame();
  EXPECT_TRUE(item->OverrideCanvas()->Enabled());
  EXPECT_EQ(inner->SortingCanvas(), item->OverrideCanvas());
  const int innerCalls = inner->calls;

  sorting->SetEnabled(false);
  EXPECT_TRUE(item->OverrideCanvas()->Enabled());  // not before the pass
  Frame();
  EXPECT_FALSE(item->OverrideCanvas()->Enabled());
  EXPECT_EQ(inner->calls, innerCalls + 1);
  // Switching its own canvas off during the pass marked the overrider again; that mark
  // waits for the next frame.
  EXPECT_TRUE(manager->IsMarked(item));
  Frame();
  EXPECT_FALSE(manager->IsMarked(item));
  EXPECT_FALSE(item->OverrideCanvas()->Enabled());

  // Back on: the nested canvas follows at the next pass.
  sorting->SetEnabled(true);
  Frame();
  EXPECT_TRUE(item->OverrideCanvas()->Enabled());
}

TEST_F(UIOrderingTest, DestroyedComponentsLeaveNoEntryBehind) {
  RectTransform* s = Node("Sorting", root);
  Canvas* sorting = SortingCanvas(s, 0);
  auto* keep = Node("Keep", s)->gameObject()->AddComponent<RecordingOrder>();
  GameObject* doomed = Node("Doomed", s)->gameObject();
  auto* marked = doomed->AddComponent<RecordingOrder>();
  // Marked, then its object destroyed in the same frame: skipped by the pass.
  Engine::Object::Destroy(doomed);
  Frame();
  EXPECT_EQ(manager->RegisteredCount(), 1u);
  EXPECT_EQ(manager->ListOf(sorting)->size(), 1u);
  (void)marked;

  // Registered, then destroyed: it leaves the map and the list at once.
  auto* registered = Node("Registered", s)->gameObject()->AddComponent<RecordingOrder>();
  Frame();
  EXPECT_EQ(manager->RegisteredCanvas(registered), sorting);
  Engine::Object::DestroyImmediate(registered);
  EXPECT_EQ(manager->RegisteredCount(), 1u);
  EXPECT_EQ(manager->ListOf(sorting)->front(), keep);

  // The last one going hands the list back to the pool and the canvas leaves the map.
  const int parked = ListPool<UIOrderCanvas*>::Pool().countInactive();
  Engine::Object::DestroyImmediate(keep->gameObject());
  EXPECT_EQ(manager->SortingCanvasCount(), 0u);
  EXPECT_EQ(ListPool<UIOrderCanvas*>::Pool().countInactive(), parked + 1);

  // A later pass over a fresh mark never touches the gone ones.
  auto* fresh = Node("Fresh", s)->gameObject()->AddComponent<RecordingOrder>();
  Frame();
  EXPECT_EQ(fresh->order, 1);
}

TEST_F(UIOrderingTest, NothingMarkedMeansNothingDone) {
  RectTransform* s = Node("Sorting", root);
  SortingCanvas(s, 0);
  auto* a = Node("A", s)->gameObject()->AddComponent<RecordingOrder>();
  Frame();
  EXPECT_EQ(a->calls, 1);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(a->calls, 1);
  // Disabling removes without renumbering the rest; enabling marks again.
  a->SetEnabled(false);
  EXPECT_EQ(manager->RegisteredCount(), 0u);
  a->SetEnabled(true);
  EXPECT_TRUE(manager->IsMarked(a));
  Frame();
  EXPECT_EQ(a->calls, 2);
}

TEST_F(UIOrderingTest, InstantiatedPopupsAreOrderedAndACopiedManagerSharesNothing) {
  RectTransform* s = Node("Sorting", root);
  Canvas* sorting = SortingCanvas(s, 10);
  RectTransform* templ = Node("PopupTemplate", s);
  UIOrderCanvasOverrider* first = Overrider(templ);
  first->addLayer = 5;
  Frame();
  EXPECT_EQ(OrderOf(first), 16);

  // A copy of the pop-up under the same sorting canvas goes after it.
  GameObject* copy = Engine::Instantiate(templ->gameObject(), s, false);
  auto* second = copy->GetComponent<UIOrderCanvasOverrider>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->addLayer, 5);
  Frame();
  EXPECT_EQ(OrderOf(second), 17);

  // A copy of the whole UI root brings a second manager: it stays unregistered and,
  // once destroyed, leaves the first one's lists alone.
  GameObject* rootCopy = Engine::Instantiate(root->gameObject());
  Engine::Object::DestroyImmediate(rootCopy);
  EXPECT_EQ(UIManager::Singleton(), manager);
  ASSERT_NE(manager->ListOf(sorting), nullptr);
  auto* third = Overrider(Node("Third", s));
  auto borrowed = ListPool<UIOrderCanvas*>::Get();  // must not be the live list
  EXPECT_NE(borrowed.get(), manager->ListOf(sorting));
  ListPool<UIOrderCanvas*>::Release(borrowed);
  Frame();
  EXPECT_EQ(manager->ListOf(sorting)->size(), 3u);
  EXPECT_EQ(OrderOf(third), 13);  // third of the list, no added layer
}

TEST_F(UIOrderingTest, ManagerCachesItsCanvasAndOnlyOneIsRegistered) {
  EXPECT_EQ(UIManager::Singleton(), manager);
  EXPECT_EQ(manager->Canvas(), rootCanvas);
  GameObject* other = GameObject::CreateWithTransform<RectTransform>("Other");
  other->AddComponent<Canvas>();
  other->AddComponent<UIManager>();
  EXPECT_EQ(UIManager::Singleton(), manager);
  Engine::Object::DestroyImmediate(root->gameObject());
  EXPECT_EQ(UIManager::Singleton(), nullptr);
  // Without a manager an ordering component is not ordered...
  RectTransform* s = Node("Sorting", nullptr);
  SortingCanvas(s, 0);
  auto* early = Node("Early", s)->gameObject()->AddComponent<RecordingOrder>();
  Frame();
  EXPECT_EQ(early->calls, 0);
  // ...until a manager is created: it takes in what is already enabled.
  GameObject* next = GameObject::CreateWithTransform<RectTransform>("NewRoot");
  next->AddComponent<Canvas>();
  auto* second = next->AddComponent<UIManager>();
  EXPECT_EQ(UIManager::Singleton(), second);
  Frame();
  EXPECT_EQ(early->calls, 1);
  EXPECT_EQ(early->order, 1);
}

}  // namespace
}  // namespace Game
