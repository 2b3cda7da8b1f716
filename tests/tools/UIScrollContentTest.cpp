// The scroll components placed in a level built by the bundle builder behave as they do
// made in code: the scene sets their references (scroll views, item sources, page
// views' rectangles and indicator template, accordion contents) and settings.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/eventsystem/ScrollRect.h"
#include "engine/eventsystem/Slider.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/tools/BuiltLevelFixture.h"
#include "ui/scroll/Accordion.h"
#include "ui/scroll/NestedScrollRect.h"
#include "ui/scroll/PercentSlider.h"
#include "ui/scroll/ScrollLayoutGroup.h"
#include "ui/scroll/ScrollRectPage.h"

namespace {

using BuiltLevel::Find;

// Items as the screen's script would make them: a plain rectangle under the content.
class ItemMaker : public Game::ScrollLayoutGroupItemSource::Scripts {
 public:
  // Counts items created, not items alive: nothing lowers it, so an item made again after a
  // release would show up as a higher number. It also numbers the names, Item0, Item1 and so on.
  int made = 0;
  // Ignores the source and the function name from the scene, so one maker serves whichever source
  // asks. The returned component is the new item's RectTransform, parented to the object passed
  // in.
  Engine::Component* Create(Engine::Component*, const std::string&, Engine::GameObject* parent) override {
    auto* go =
        Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Item" + std::to_string(made++));
    go->transform()->SetParent(parent->transform(), false);
    return go->transform();
  }
  // Left empty together with Release: the test checks how many items exist, not what they show,
  // and items handed back are not destroyed here.
  void SetData(Engine::Component*, const std::string&, Engine::Component*, int) override {}
  void Release(Engine::Component*, const std::string&) override {}
  // Gives no usable size. The 25 high entries the test counts on correspond to sizeDetla in the
  // scene, not to this answer.
  float GetSize(Engine::Component*, const std::string&, int, int) override { return 0; }
};

// Paths inside fields start from the root object that holds the component: the list's empty path
// is List itself and "Content" is List/Content, while "Screen" and "Dots/Dot" name other roots.
// The list's numbers belong together: 40 entries of 25 with no spacing make the content's 1000
// height, seen through a window 100 high. Change one and the expected item count may change too.
const char* kScene = R"({"objects": [
  {"name": "Screen", "components": [{"type": "Game.ScrollLayoutGroupItemSource"}]},
  {"name": "List", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
   "components": [{"type": "ScrollRect", "fields": {"content": "Content", "horizontal": false,
                    "movementType": "Clamped", "inertia": false}}],
   "children": [
    {"name": "Content", "transform": {"type": "RectTransform", "position": [-50, 50, 0],
      "fields": {"pivot": [0, 1], "sizeDelta": [100, 1000]}},
     "components": [
      {"type": "Game.ScrollLayoutGroupItemSource", "fields": {"createItemFunc": "create", "setDataFunc": "bind",
        "releaseItemFunc": "release", "getSizeFunc": "size", "sizeDetla": [100, 25], "min": [1, 2],
        "preferred": [3, 4], "flexible": [0, 0], "behaviour": {"path": "Screen",
        "component": "Game.ScrollLayoutGroupItemSource"}}},
      {"type": "Game.ScrollVerticalLayoutGroup", "fields": {"m_ScrollRect": {"path": "", "component": "ScrollRect"},
        "m_ItemCount": 40, "m_ItemSource": {"path": "Content", "component": "Game.ScrollLayoutGroupItemSource"},
        "m_Spacing": 0, "m_ChildControlHeight": false, "m_ChildForceExpandHeight": false,
        "m_ChildControlWidth": true, "m_ChildForceExpandWidth": true, "padding": {"left": 0, "right": 0, "top": 0,
        "bottom": 0}, "childAlignment": "UpperLeft"}}]}]},
  {"name": "Grid", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [430, 1000]}},
   "components": [{"type": "Game.ScrollGridLayoutGroup", "fields": {"m_StartCorner": "UpperRight",
     "m_StartAxis": "Horizontal", "m_CellSize": [100, 100], "m_Spacing": [10, 10], "m_ItemCount": 9}}]},
  {"name": "Pager", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [300, 100]}},
   "components": [{"type": "Game.ScrollRectPage", "fields": {"axis": 0, "viewRect": "",
     "contentRect": "Pages", "pageSize": 300, "adjustSpeed": 10, "inverse": false,
     "pageToggle": {"path": "Dots/Dot", "component": "Toggle"}, "pagingSensitivity": 2, "autoPageCount": true}}],
   "children": [{"name": "Pages", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [900, 100]}}}]},
  {"name": "Dots", "transform": {"type": "RectTransform"},
   "children": [{"name": "Dot", "active": false, "transform": {"type": "RectTransform"},
                 "components": [{"type": "Toggle", "fields": {"isOn": false}}]}]},
  {"name": "Volume", "transform": {"type": "RectTransform"},
   "components": [{"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "wholeNumbers": false, "value": 0,
                    "direction": "LeftToRight"}},
                  {"type": "Game.PercentSlider", "fields": {"from": 0.2, "to": 0.8, "per": 0.5}}]},
  {"name": "Outer", "transform": {"type": "RectTransform"},
   "components": [{"type": "ScrollRect", "fields": {"vertical": false}}],
   "children": [{"name": "Inner", "transform": {"type": "RectTransform"},
     "components": [{"type": "ScrollRect", "fields": {"horizontal": false}},
                    {"type": "Game.NestedScrollRect", "fields": {"thisIsUpAndDown": true}}]}]},
  {"name": "Faq", "transform": {"type": "RectTransform"},
   "components": [{"type": "Velmora.Accordion", "fields": {"transitionType": "Instant", "transitionDuration": 0.5}}],
   "children": [{"name": "Question", "transform": {"type": "RectTransform"},
     "components": [{"type": "Velmora.AccordionElement", "fields": {"isOn": false,
       "content": {"path": "Question/Answer", "component": "LayoutElement"}}}],
     "children": [{"name": "Answer", "transform": {"type": "RectTransform"},
                   "components": [{"type": "LayoutElement"}]}]}]}]})";

// Puts the maker behind the item sources for the length of one test.
class UIScrollContentTest : public BuiltLevel::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // Has to come before a level is loaded, because the list asks its source for items while the
    // level runs. What is stored is a pointer to a member of this fixture, hence the reset in
    // TearDown.
    Game::ScrollLayoutGroupItemSource::SetScripts(&maker_);
  }
  // The reverse order of SetUp: the base fixture finishes first, so a release made during its
  // teardown still finds the maker installed.
  void TearDown() override {
    Fixture::TearDown();
    // The maker is destroyed along with the fixture object, so the pointer must not stay behind
    // for the next test.
    Game::ScrollLayoutGroupItemSource::SetScripts(nullptr);
  }
  // GoogleTest builds a new fixture object for each test, so the count starts at 0.
  ItemMaker maker_;
};

TEST_F(UIScrollContentTest, ABuiltLevelShowsItsListPagesSliderNestedViewsAndAccordion) {
  // An assertion rather than an expectation, since the lines below use what Find returns without
  // checking it first.
  ASSERT_TRUE(LoadLevel(kScene));
  Engine::World::Step(0.02f);  // the level's first frame of updates

  auto* list = Find("List/Content")->GetComponent<Game::ScrollVerticalLayoutGroup>();
  ASSERT_NE(list, nullptr);
  // The scene gave this reference as an empty path.
  EXPECT_EQ(list->scrollRect(), Find("List")->GetComponent<Engine::ScrollRect>());
  EXPECT_EQ(list->itemCount(), 40);
  ASSERT_NE(list->itemSource(), nullptr);
  EXPECT_EQ(list->itemSource()->sizeDetla, Engine::Vector2(100, 25));
  // Two sources of the same type are in play: the list's own on Content, and the one on Screen
  // that its behaviour field names. This tells them apart.
  EXPECT_EQ(list->itemSource()->behaviour.Get(),
            Find("Screen")->GetComponent<Game::ScrollLayoutGroupItemSource>());
  // Four entries fill the window exactly (4 x 25 = 100), and the list is expected to keep one
  // more, far fewer than its 40.
  EXPECT_EQ(list->ActivedItems().size(), 5u);  // 25 high entries in a 100 high window
  // Equal to the number of active items, so nothing was created and then dropped on the way to the
  // first frame.
  EXPECT_EQ(maker_.made, 5);

  auto* grid = Find("Grid")->GetComponent<Game::ScrollGridLayoutGroup>();
  ASSERT_NE(grid, nullptr);
  // The width leaves nothing over: 4 cells of 100 and 3 gaps of 10 make 430.
  EXPECT_EQ(grid->CellCountX(), 4);            // 430 with 10 spacing: four cells
  // With UpperRight as the start corner, cell 0 touches the right edge, so its left side is at 430
  // - 100 = 330.
  EXPECT_FLOAT_EQ(grid->CellOf(0).x, 330.0f);  // from the upper right
  EXPECT_TRUE(grid->ActivedItems().empty());   // no scroll view: nothing shown

  auto* pager = Find("Pager")->GetComponent<Game::ScrollRectPage>();
  ASSERT_NE(pager, nullptr);
  // The content is 900 wide and a page is 300, which gives 3.
  EXPECT_EQ(pager->TotalePageCount(), 3);
  // The scene holds a single inactive Dot as the template, so the toggles for the pages come from
  // the pager.
  EXPECT_EQ(pager->PageToggles().size(), 3u);
  // With autoPageCount set, a count given by hand does not hold: 5 is asked for and 3 remains.
  pager->SetTotalePageCount(5);  // counted from the content
  EXPECT_EQ(pager->TotalePageCount(), 3);

  // The slider's own field says 0, so the value comes from PercentSlider: 0.2 + 0.5 x (0.8 - 0.2)
  // = 0.5.
  EXPECT_FLOAT_EQ(Find("Volume")->GetComponent<Engine::Slider>()->Value(), 0.5f);

  auto* nested = Find("Outer/Inner")->GetComponent<Game::NestedScrollRect>();
  // No field in the scene names either scroll view. Inner is the one on the same object and Outer
  // the one on its parent.
  EXPECT_EQ(nested->Outer(), Find("Outer")->GetComponent<Engine::ScrollRect>());
  EXPECT_EQ(nested->Inner(), Find("Outer/Inner")->GetComponent<Engine::ScrollRect>());

  auto* element = Find("Faq/Question")->GetComponent<Velmora::AccordionElement>();
  ASSERT_NE(element, nullptr);
  // The scene sets the element's content but not its accordion, which is the one on the parent
  // object.
  EXPECT_EQ(element->GetAccordion(), Find("Faq")->GetComponent<Velmora::Accordion>());
  EXPECT_FLOAT_EQ(element->GetAccordion()->TransitionDuration(), 0.5f);
  // Checked without another step: the transition type is Instant, so the 0.5 duration set in the
  // scene is not waited for.
  element->SetIsOn(true);
  EXPECT_TRUE(Find("Faq/Question/Answer")->ActiveSelf());
  element->SetIsOn(false);
  EXPECT_FALSE(Find("Faq/Question/Answer")->ActiveSelf());
}

}  // namespace
