// The scroll classes as scripts drive them, and the item source's four functions on a
// real Lua host.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/eventsystem/ScrollRect.h"
#include "engine/eventsystem/Slider.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "platform/lua/Stack.h"
#include "shell/lua/LuaComponent.h"
#include "tests/shell/lua/LuaHostFixture.h"
#include "tests/support/lua/LuaBindingTest.h"
#include "tests/support/ui/NewRect.h"
#include "ui/scroll/PercentSlider.h"
#include "ui/scroll/ScrollLayoutGroup.h"
#include "ui/scroll/ScrollRectPage.h"

namespace {

using TestSupport::NewRect;

using ::testing::HasSubstr;

// Adds nothing to its base, whose helpers the tests share: Global puts a C++ object under a Lua
// name, Run executes a chunk, Eval brings back a value, and Error gives the message of a chunk
// that must fail.
class LuaScrollTest : public Lua::Testing::LuaBindingTest {
 protected:
};

TEST_F(LuaScrollTest, PagedViewPagesTheCurrentPageAndItsEvent) {
  Engine::RectTransform* view = NewRect("View", {300, 100});
  Engine::RectTransform* content = NewRect("Content", {900, 100}, view);
  auto* page = view->gameObject()->AddComponent<Game::ScrollRectPage>();
  page->viewRect = Engine::Ref<Engine::RectTransform>(view);
  page->contentRect = Engine::Ref<Engine::RectTransform>(content);
  page->pageSize = 300;
  // The references and pageSize are set before this first step. Content 900 wide in pages of 300
  // gives the 3 pages expected below, numbered 0 to 2.
  Engine::World::Step(0.02f);
  Global("page", page);
  EXPECT_EQ(Eval<int>("page.TotalePageCount"), 3);
  Run("seen = {}; page.OnPageChanged:AddListener(function(p) seen[#seen + 1] = p end)");
  // The fraction is dropped, not rounded: 2.7 selects page 2, which is also the last page.
  Run("page:ScrollToPage(2.7)");
  EXPECT_EQ(Eval<int>("page.CurrentPage"), 2);
  // From page 2 this goes to 1, back to 2, and then stays at 2 because there is no page 3 to move
  // to.
  Run("page:ScrollToPrevPage(); page:ScrollToNextPage(); page:ScrollToNextPage()");
  EXPECT_EQ(Eval<int>("page.CurrentPage"), 2);
  EXPECT_EQ(Eval<int>("#seen"), 0);  // scrolling to a page raises nothing
  // Raised from C++, the event must reach the listener added in Lua. The list was still empty just
  // before, so the 1 can only come from this call.
  page->OnPageChanged()->Invoke(1);
  EXPECT_EQ(Eval<int>("seen[1]"), 1);
  // Scripts may overwrite the page count, but CurrentPage refuses assignment with an error that
  // names it; they change the page through the ScrollTo methods.
  Run("page.TotalePageCount = 5");
  EXPECT_EQ(page->TotalePageCount(), 5);
  EXPECT_THAT(Error("page.CurrentPage = 1"), HasSubstr("CurrentPage"));

  Run("local e = Game.ScrollRectPage.PageChangedEvent.New(); got = -1;"
      "e:AddListener(function(p) got = p end); e:Invoke(4)");
  EXPECT_EQ(Eval<int>("got"), 4);
  EXPECT_THAT(Eval<std::string>("tostring(page.OnPageChanged)"), HasSubstr("PageChangedEvent"));
}

TEST_F(LuaScrollTest, PercentSliderFromToPerAndSliderValue) {
  Engine::GameObject* go = NewRect("Slider", {200, 20})->gameObject();
  auto* slider = go->AddComponent<Engine::Slider>();
  auto* percent = go->AddComponent<Game::PercentSlider>();
  Global("ps", percent);
  // Per blends between the two ends: 0.2 + (0.8 - 0.2) * 0.5 = 0.5. The slider is read only after
  // a step.
  Run("ps:SetFromTo(0.2, 0.8); ps.Per = 0.5");
  Engine::World::Step(0.02f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
  EXPECT_FLOAT_EQ(Eval<float>("ps.SliderValue"), 0.5f);
  // Assigning SliderValue also rewrites the ends: From becomes 1 and To takes the value. The
  // slider must then show 0.4 itself, not 0.7, the point halfway between 1 and 0.4.
  Run("ps.SliderValue = 0.4");
  EXPECT_FLOAT_EQ(Eval<float>("ps.From"), 1.0f);
  EXPECT_FLOAT_EQ(Eval<float>("ps.To"), 0.4f);
  Engine::World::Step(0.02f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
  // Per still reads the 0.5 set at the start, so the assignments to SliderValue, From and To have
  // left it alone.
  Run("ps.From = 0; ps.To = 1");
  EXPECT_FLOAT_EQ(Eval<float>("ps.Per"), 0.5f);
}

TEST_F(LuaScrollTest, ScrollGroupCountSizesAndItsSource) {
  Engine::RectTransform* root = NewRect("Scroll", {100, 100});
  Engine::RectTransform* content = NewRect("Content", {430, 1000}, root);
  auto* scroll = root->gameObject()->AddComponent<Engine::ScrollRect>();
  scroll->SetContent(content);
  auto* grid = content->gameObject()->AddComponent<Game::ScrollGridLayoutGroup>();
  grid->m_ScrollRect = Engine::Ref<Engine::ScrollRect>(scroll);
  auto* source = content->gameObject()->AddComponent<Game::ScrollLayoutGroupItemSource>();
  // The cast hands the grid to Lua as its base class, so the script below works with what is
  // registered for ScrollLayoutGroup.
  Global("grid", static_cast<Game::ScrollLayoutGroup*>(grid));
  Global("src", source);
  Run("grid:SetItemCount(10, false)");
  EXPECT_EQ(Eval<int>("grid.itemCount"), 10);
  EXPECT_FLOAT_EQ(Eval<float>("grid:CacuSize(10, 1)"), 300.0f);  // 4 to a row
  EXPECT_FLOAT_EQ(Eval<float>("grid:CacuSize(9, 0)"), 300.0f);   // ceil(sqrt(9)) columns
  Run("grid:ComputeLayoutVertical(); grid:SetLayoutDirty()");
  EXPECT_FLOAT_EQ(grid->GetTotalPreferredSize(1), 300.0f);
  // A source on the same object is not picked up by itself; the group has none until a script
  // assigns one.
  EXPECT_TRUE(Eval<bool>("grid.itemSource == nil"));
  Run("grid.itemSource = src");
  EXPECT_EQ(grid->itemSource(), source);
  EXPECT_TRUE(Eval<bool>("grid.scrollRect ~= nil"));
  EXPECT_THAT(Error("grid.itemCount = 3"), HasSubstr("itemCount"));
}

// Items made by the screen's table: each is a spare object the test made, given a Lua
// component "Item".
constexpr const char* kItemScripts = R"(
created, bound, released = 0, {}, 0
local Item = {}
local Screen = {}
function Screen:create(parent)
  assert(self.isScreen, "the table comes first")
  created = created + 1
  local go = spare[#spare]
  spare[#spare] = nil
  go:SetParent(parent, false)
  return Game.LuaComponent.Create(go, "Item")
end
function Screen:setData(item, index)
  assert(self.isScreen and item.TableName == "Item")
  bound[#bound + 1] = index
end
function Screen:release() released = released + 1 end
function Screen:size(index, axis) return 10 + index end
function CreateLuaBehaviourByTypeName(name, comp)
  if name == "Screen" then return setmetatable({isScreen = true, comp = comp}, {__index = Screen}) end
  if name == "Item" then return setmetatable({comp = comp}, {__index = Item}) end
end
spare = {}
)";

// Puts a list and its source on a real Lua host. The source sits on a separate Screen object, so
// it outlives the list and can still be asked for its counts once the list is destroyed.
class LuaItemSourceTest : public Velmora::Testing::LuaHostFixture {
 protected:
  void SetUp() override {
    LuaHostFixture::SetUp();
    // Has to run before the rest: it defines the spare table filled below and the function that
    // makes the tables for "Screen" and "Item".
    Run(kItemScripts);
    // Screen:create takes its objects from the end of this pool. Twelve are enough for the 8
    // entries the first test shows.
    for (int i = 0; i < 12; ++i) {
      Engine::GameObject* go = NewRect(("Spare" + std::to_string(i)).c_str(), {10, 10})->gameObject();
      Lua::Stack<Engine::GameObject*>::Push(L(), go);
      lua_setglobal(L(), "newSpare");
      Run("spare[#spare + 1] = newSpare");
    }
    Engine::RectTransform* root = NewRect("Scroll", {100, 100});
    content_ = NewRect("Content", {100, 3000}, root);
    content_->SetPivot({0, 1});
    content_->SetAnchorMin({0, 1});
    content_->SetAnchorMax({0, 1});
    content_->SetAnchoredPosition({0, 0});
    auto* scroll = root->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->SetContent(content_);
    Engine::GameObject* screen = Engine::GameObject::Create("Screen");
    source_ = screen->AddComponent<Game::ScrollLayoutGroupItemSource>();
    source_->behaviour.component =
        Engine::Ref<Engine::Component>(Game::LuaComponent::Create(screen, "Screen"));
    source_->createItemFunc = "create";
    source_->setDataFunc = "setData";
    source_->releaseItemFunc = "release";
    source_->getSizeFunc = "size";
    // Kept inactive while the group is added, so that it does not wake before its scroll rect,
    // source and count are set. Each test activates it when ready.
    content_->gameObject()->SetActive(false);
    list_ = content_->gameObject()->AddComponent<Game::ScrollVerticalLayoutGroup>();
    list_->m_ScrollRect = Engine::Ref<Engine::ScrollRect>(scroll);
    list_->m_ItemSource = Engine::Ref<Game::ScrollLayoutGroupItemSource>(source_);
    list_->m_ItemCount = 20;
    // Without forced expansion the heights are just the script's 10 + index, although 20 such
    // entries fill only 390 of the 3000.
    list_->m_ChildForceExpandHeight = false;
  }

  Engine::RectTransform* content_ = nullptr;
  Game::ScrollLayoutGroupItemSource* source_ = nullptr;
  Game::ScrollVerticalLayoutGroup* list_ = nullptr;
};

TEST_F(LuaItemSourceTest, TheScreensTableMakesBindsSizesAndReleasesTheItems) {
  content_->gameObject()->SetActive(true);
  Engine::World::Step(0.02f);
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content_);
  // Entries are 10, 11, 12, ... high: 0 to 7 meet [0, 100] (7 starts at 91).
  EXPECT_EQ(Eval<int>("created"), 8);
  // Both the step and the forced rebuild have run, yet each shown entry was bound once. Entry 8
  // would start at 108, outside the window.
  EXPECT_EQ(Eval<int>("#bound"), 8);
  EXPECT_EQ(source_->CreatedCount(), 8);
  EXPECT_FLOAT_EQ(list_->CacuSize(2, 1), 10.0f + 11.0f);
  // Release is called once for the whole list, not once per item, and the source's count of
  // created items returns to zero.
  Engine::Object::DestroyImmediate(list_);
  EXPECT_EQ(Eval<int>("released"), 1);
  EXPECT_EQ(source_->CreatedCount(), 0);
}

TEST_F(LuaItemSourceTest, WithTheHostClosedNothingIsMadeAndNothingRecorded) {
  // Closed before the content is activated, so the group's first attempt to get sizes and items
  // already finds no Lua.
  host_->Close();
  content_->gameObject()->SetActive(true);
  Engine::World::Step(0.02f);
  EXPECT_TRUE(list_->ActivedItems().empty());
  EXPECT_EQ(source_->CreatedCount(), 0);
  EXPECT_FLOAT_EQ(list_->CacuSize(2, 1), 0.0f);  // no extra sizes from Lua
  // No expectation follows: emptying the list with rebinding on and destroying it only have to get
  // through without the host.
  list_->SetItemCount(0, true);
  Engine::Object::DestroyImmediate(list_);
}

}  // namespace
