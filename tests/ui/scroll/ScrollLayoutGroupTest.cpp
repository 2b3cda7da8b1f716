/*
 * Checks which entries of a scrolling list or grid get items, where those items sit, and how they
 * are created, reused and bound. A test builds the view, then the source if it needs one, then the
 * group; that order matters because the group is given the fixture's current content, scroll rect
 * and source. Scrolling moves the content, steps the world and lays out again, after which the
 * shown entries, their positions and the counters of the scripted source are compared. Tests that
 * loop over worlds call ResetWorld first, which also replaces the scripts, so script settings have
 * to be made after it.
 */
#include <climits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "tests/ui/scroll/ScrollFixture.h"

namespace {

using namespace ScrollTest;
using Engine::Vector2;
using Game::ScrollGridLayoutGroup;
using Game::ScrollHorizontalLayoutGroup;
using Game::ScrollVerticalLayoutGroup;

class ScrollListTest : public Fixture {
 protected:
  // A 100 × 100 view over a vertical list of `n` entries 25 high: their height comes
  // from Lua (`fromLua`) or is the source's fixed size.
  ScrollVerticalLayoutGroup* MakeList(int n, bool fromLua) {
    // As tall as its entries together, 2500 for 100 of them, so the last entry can be brought into
    // the window.
    MakeView({100, 100}, {100, 25.0f * static_cast<float>(n)});
    // Must be stored before MakeGroup, which passes source_ on to the group.
    source_ = MakeSource();
    source_->sizeDetla = {0, 25};
    // The script gives the same 25 as the fixed size, so one set of expected positions serves both
    // modes.
    scripts_.size = [](int, int) { return 25.0f; };
    return MakeGroup<ScrollVerticalLayoutGroup>(
        n, [&](ScrollVerticalLayoutGroup& g) { g.m_ChildControlHeight = fromLua; });
  }

  // Entry index → the name of the item that shows it.
  static std::map<int, std::string> Items(const Game::ScrollLayoutGroup& g) {
    std::map<int, std::string> out;
    for (const auto& [i, item] : g.ActivedItems()) out[i] = item->gameObject()->Name();
    return out;
  }
};

// The cases run in order on one list, so the items left over from one position are what the next
// one starts with. At 50, entry 1 (25 to 50) and entry 6 (from 150) only touch the window and
// still count.
TEST_F(ScrollListTest, OnlyEntriesMeetingTheWindowHaveItemsAtTheirPlacesWithTheirData) {
  struct Case {
    Vector2 scrolledTo;
    std::vector<int> shown;
  };
  // The window is [y, y + 100]; an entry that only touches it is shown.
  const Case cases[] = {{{0, 0}, {0, 1, 2, 3, 4}},
                        {{0, 50}, {1, 2, 3, 4, 5, 6}},
                        {{0, 60}, {2, 3, 4, 5, 6}},
                        {{0, 2400}, {95, 96, 97, 98, 99}},
                        {{0, 0}, {0, 1, 2, 3, 4}}};
  for (bool fromLua : {false, true}) {
    SCOPED_TRACE(fromLua ? "sizes from Lua" : "fixed sizes");
    ResetWorld();
    ScrollVerticalLayoutGroup* list = MakeList(100, fromLua);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.scrolledTo.y);
      ScrollTo(c.scrolledTo);
      EXPECT_EQ(Shown(*list), c.shown);
      for (const auto& [i, item] : list->ActivedItems()) {
        EXPECT_TRUE(item->gameObject()->ActiveSelf());
        EXPECT_EQ(item->gameObject()->GetComponent<FakeLua>()->boundIndex, i);
        EXPECT_NEAR(LayoutPos(item.Get()).y, 25.0f * static_cast<float>(i), 1e-3f);
        EXPECT_FLOAT_EQ(item->SizeDelta().x, 100.0f);  // the group sets the width
      }
    }
    // Entries are visited from 0 up: going down, the items freed above are taken below;
    // coming back up the new entries come first and get new items, and the freed ones
    // are stacked.
    EXPECT_EQ(scripts_.created, 10);
    // Five items are made at 0 and a sixth at 50. At 2400 the six are enough, leaving one stacked.
    // Back at 0 that one is taken and four more are made, ten in all, before 95 to 99 give back
    // their five.
    EXPECT_EQ(list->CachedCount(), 5);
  }
}

TEST_F(ScrollListTest, ShrinkingStacksTheItemsAndGrowingReusesTheLastReturnedFirst) {
  ScrollVerticalLayoutGroup* list = MakeList(50, false);
  // The window is [1000, 1100]: entry 39 ends at 1000 and entry 44 starts at 1100, so both edges
  // are touched and six items are in use.
  ScrollTo({0, 1000});
  ASSERT_EQ(Shown(*list), (std::vector<int>{39, 40, 41, 42, 43, 44}));
  const std::map<int, std::string> before = Items(*list);
  const int created = scripts_.created;

  // The ten remaining entries end at 250, far above the window, so all six items go to the stack
  // at once, without waiting for a step. They are stacked in entry order, 44 last.
  list->SetItemCount(10, false);
  EXPECT_TRUE(list->ActivedItems().empty());
  EXPECT_EQ(list->CachedCount(), 6);
  EXPECT_EQ(list->itemCount(), 10);

  scripts_.bound.clear();
  // Entries 0 to 4 take from the top of the stack, so 0 gets the item that showed 44 and 4 the one
  // that showed 40. The item of 39 stays behind as the one cached.
  ScrollTo({0, 0});
  const std::map<int, std::string> after = Items(*list);
  const std::map<int, std::string> expected = {
      {0, before.at(44)}, {1, before.at(43)}, {2, before.at(42)}, {3, before.at(41)}, {4, before.at(40)}};
  EXPECT_EQ(after, expected);
  EXPECT_EQ(scripts_.created, created);
  EXPECT_EQ(list->CachedCount(), 1);
  EXPECT_EQ(scripts_.bound.size(), 5u);  // each newly assigned item once

  // The same count with rebinding binds every shown item again.
  scripts_.bound.clear();
  list->SetItemCount(10, true);
  EXPECT_EQ(scripts_.bound.size(), 5u);
}

TEST_F(ScrollListTest, SizesFromLuaOnlyWhenTheGroupSizesTheMainAxis) {
  struct Case {
    bool control;
    bool asksLua;
    float expectX2;  // where entry 2 starts
  };
  // Entries are 40 from the fixed size, 30 (10 + 20 from Lua) when the group sizes them.
  const Case cases[] = {{false, false, 2 * (40 + 5)}, {true, true, 2 * (30 + 5)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ResetWorld();
    MakeView({100, 100}, {1000, 100});
    source_ = MakeSource();
    source_->sizeDetla = {40, 40};
    source_->min = {10, 0};
    source_->preferred = {10, 0};
    // The absurd 999 for the other axis would upset the expected positions if the list asked for
    // heights instead of widths.
    scripts_.size = [](int, int axis) { return axis == 0 ? 20.0f : 999.0f; };
    auto* list = MakeGroup<ScrollHorizontalLayoutGroup>(20, [&](ScrollHorizontalLayoutGroup& g) {
      g.m_ChildControlWidth = c.control;
      // The 20 entries fill 895 or 695 of the 1000 wide content; with expansion off, the expected
      // positions need not allow for the rest.
      g.m_ChildForceExpandWidth = false;
      g.m_Spacing = 5;
    });
    EXPECT_EQ(scripts_.sizeCalls > 0, c.asksLua);
    // Asserted because at(2) on the next line would throw if the entry were not shown. It starts
    // at 90 or 70, inside the 100 wide window.
    ASSERT_TRUE(list->ActivedItems().count(2));
    EXPECT_NEAR(LayoutPos(list->ActivedItems().at(2).Get()).x, c.expectX2, 1e-3f);
    EXPECT_FLOAT_EQ(list->CacuSize(0, 0), 0.0f);  // no entries: the padding only
    EXPECT_FLOAT_EQ(list->CacuSize(2, 0), c.control ? 30 + 5 + 30 : 40 + 5 + 40);
  }
}

TEST_F(ScrollListTest, ScrollingBackAndForthKeepsEveryEntryAtItsPlace) {
  MakeView({100, 100}, {100, 2000});
  source_ = MakeSource();
  // Uneven heights of 20, 30 and 40 in turn, so a position worked out from a single common height
  // would be wrong.
  scripts_.size = [](int i, int) { return 20.0f + static_cast<float>(i % 3) * 10.0f; };
  auto* list = MakeGroup<ScrollVerticalLayoutGroup>(60, [](ScrollVerticalLayoutGroup& g) {
    g.m_ChildForceExpandHeight = false;
    g.m_Spacing = 2;
  });
  // Holds the top of each entry when it was first seen. Positions 300 and 0 are visited twice,
  // from different directions, and emplace leaves the first value in place for the comparison.
  std::map<int, float> first;
  for (float y : {0.0f, 300.0f, 700.0f, 300.0f, 0.0f}) {
    ScrollTo({0, y});
    for (const auto& [i, item] : list->ActivedItems()) {
      const float top = LayoutPos(item.Get()).y;
      auto [it, inserted] = first.emplace(i, top);
      if (!inserted) {
        EXPECT_NEAR(top, it->second, 1e-3f) << i;
      }
    }
  }
  // Makes sure the scrolling really covered different entries, as the loop would also pass with no
  // items at all.
  EXPECT_GE(first.size(), 12u);
}

TEST_F(ScrollListTest, WhileLuaIsDownNothingIsMadeOrRecordedAndItComesBackLater) {
  // Set before the list is made, so that its very first sizes and items are asked for while Lua is
  // down.
  scripts_.down = true;
  ScrollVerticalLayoutGroup* list = MakeList(10, true);
  EXPECT_TRUE(list->ActivedItems().empty());
  EXPECT_EQ(list->CachedCount(), 0);
  list->SetItemCount(0, true);  // would deactivate what it had recorded
  list->SetItemCount(10, false);
  EXPECT_TRUE(list->ActivedItems().empty());

  scripts_.down = false;
  Layout();  // the sizes Lua gives now
  // A small real move, so that there is a change of position to report. The window [10, 110] still
  // meets entries 0 to 4, the last starting at 100.
  ScrollTo({0, 10});
  EXPECT_EQ(Shown(*list), (std::vector<int>{0, 1, 2, 3, 4}));

  Engine::Object::DestroyImmediate(list);
  EXPECT_EQ(scripts_.released, 1);
}

TEST_F(ScrollListTest, ABindingStoppedByAScriptErrorBindsThoseEntriesAgainNextTime) {
  ScrollVerticalLayoutGroup* list = MakeList(10, false);
  // Emptying the list first means that the next call has to assign and bind every shown entry
  // afresh.
  list->SetItemCount(0, false);
  scripts_.throwOn = 2;
  scripts_.bound.clear();
  // The items are assigned before any is bound, so all five are shown although the error stops the
  // binding at entry 2.
  EXPECT_THROW(list->SetItemCount(10, false), std::runtime_error);
  EXPECT_EQ(Shown(*list), (std::vector<int>{0, 1, 2, 3, 4}));
  scripts_.throwOn = -1;
  // The whole batch is bound again, not just the rest: 0 and 1 from the stopped pass are followed
  // by 0 to 4. Binding an entry twice must therefore be harmless to scripts.
  list->onScrollValueChange({0, 0});
  std::vector<int> indices;
  for (const auto& [name, index] : scripts_.bound) indices.push_back(index);
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 0, 1, 2, 3, 4}));
  scripts_.bound.clear();
  list->onScrollValueChange({0, 0});
  EXPECT_TRUE(scripts_.bound.empty());  // all bound: nothing more to do
}

// Only the tests that look at items make a source; the others leave source_ null and check the
// computed cells alone.
class ScrollGridTest : public Fixture {};

TEST_F(ScrollGridTest, ColumnsThatFitIncludingTheToleranceAndTheNoRoomRule) {
  struct Case {
    float width;
    float cell;
    float spacing;
    int columns;
  };
  // A column takes cell plus spacing, and the last needs no gap: (430 + 10) / 110 = 4. A width
  // 0.002 short is beyond the tolerance and gives 3, and 50 still gets one column. Where cell plus
  // spacing is zero or negative, the count is INT_MAX.
  const Case cases[] = {{430, 100, 10, 4},
                        {429.998f, 100, 10, 3},
                        {50, 100, 10, 1},
                        {430, 0, 0, INT_MAX},
                        {430, 10, -20, INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ResetWorld();
    MakeView({100, 100}, {c.width, 300});
    auto* grid = MakeGroup<ScrollGridLayoutGroup>(10, [&](ScrollGridLayoutGroup& g) {
      g.m_CellSize = {c.cell, 100};
      g.m_Spacing = {c.spacing, 0};
    });
    EXPECT_EQ(grid->CellCountX(), c.columns);
  }
  // No room per cell: the count is clamped to the entries, so entry 0 of a row from the
  // right sits ten cells along.
  ResetWorld();
  MakeView({100, 100}, {430, 300});
  auto* grid = MakeGroup<ScrollGridLayoutGroup>(10, [](ScrollGridLayoutGroup& g) {
    g.m_CellSize = {10, 100};
    g.m_Spacing = {-20, 0};
    g.m_StartCorner = ScrollGridLayoutGroup::Corner::UpperRight;
  });
  // Counted from the right, entry 0 of ten lands in column 9, and each column advances by 10 - 20
  // = -10, which gives -90.
  EXPECT_FLOAT_EQ(grid->CellOf(0).x, -10.0f * 9);
}

TEST_F(ScrollGridTest, StartCornersAndAxes) {
  using C = ScrollGridLayoutGroup::Corner;
  using A = ScrollGridLayoutGroup::Axis;
  struct Case {
    C corner;
    A axis;
    int entry;
    Vector2 at;
  };
  // 430 × 300 content: 4 columns and 3 rows of 100 cells.
  const Case cases[] = {
      {C::UpperLeft, A::Horizontal, 0, {0, 0}},    {C::UpperLeft, A::Horizontal, 5, {100, 100}},
      {C::UpperRight, A::Horizontal, 0, {300, 0}}, {C::UpperRight, A::Horizontal, 1, {200, 0}},
      {C::LowerLeft, A::Vertical, 0, {0, 200}},    {C::LowerLeft, A::Vertical, 1, {0, 100}},
      {C::LowerLeft, A::Vertical, 3, {100, 200}},  {C::LowerRight, A::Horizontal, 0, {300, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.corner) << "/" << static_cast<int>(c.axis) << "/"
                                    << c.entry);
    ResetWorld();
    MakeView({100, 100}, {430, 300});
    auto* grid = MakeGroup<ScrollGridLayoutGroup>(10, [&](ScrollGridLayoutGroup& g) {
      g.m_StartCorner = c.corner;
      g.m_StartAxis = c.axis;
    });
    // Entry 5 filling rows of 4 is column 1, row 1, at (100, 100). Filling columns of 3 from the
    // lower left, entry 1 is one row up at y 100, and entry 3 starts the next column at (100,
    // 200).
    const Engine::Rect cell = grid->CellOf(c.entry);
    EXPECT_FLOAT_EQ(cell.x, c.at.x);
    EXPECT_FLOAT_EQ(cell.y, c.at.y);
  }
}

TEST_F(ScrollGridTest, ShowsTheRowsInTheWindowAtTheirCells) {
  MakeView({430, 100}, {430, 1000});
  source_ = MakeSource();
  auto* grid = MakeGroup<ScrollGridLayoutGroup>(30, [](ScrollGridLayoutGroup& g) { g.m_Spacing = {10, 10}; });
  // Rows of 4, 110 apart: the window [0, 100] holds the first row only.
  EXPECT_EQ(Shown(*grid), (std::vector<int>{0, 1, 2, 3}));
  // The window [150, 250] cuts row 1 (110 to 210) and row 2 (220 to 320), so both rows are shown
  // in full, entries 4 to 11.
  ScrollTo({0, 150});
  EXPECT_EQ(Shown(*grid), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
  for (const auto& [i, item] : grid->ActivedItems()) {
    const Engine::Rect cell = grid->CellOf(i);
    EXPECT_NEAR(LayoutPos(item.Get()).x, cell.x, 1e-3f);
    EXPECT_NEAR(LayoutPos(item.Get()).y, cell.y, 1e-3f);
    EXPECT_FLOAT_EQ(item->SizeDelta().x, 100.0f);
  }
}

TEST_F(ScrollGridTest, NoEntriesMakeNoItemsAndSizeToThePaddingLessOneGap) {
  MakeView({100, 100}, {430, 300});
  source_ = MakeSource();
  auto* grid = MakeGroup<ScrollGridLayoutGroup>(0, [](ScrollGridLayoutGroup& g) {
    g.SetPadding({5, 7, 3, 1});
    g.m_Spacing = {10, 4};
  });
  EXPECT_EQ(scripts_.created, 0);
  // The size is padding plus count times (cell + spacing), less one spacing. With no entries the
  // subtraction remains, leaving 2 across and 0 down. The count is an argument, so 10 can be asked
  // about below while the group holds none.
  EXPECT_FLOAT_EQ(grid->CacuSize(0, 0), 12.0f - 10.0f);
  EXPECT_FLOAT_EQ(grid->CacuSize(0, 1), 4.0f - 4.0f);
  // The grid's width grows with ceil(sqrt(n)) columns.
  EXPECT_FLOAT_EQ(grid->CacuSize(10, 0), 12.0f + 110.0f * 4 - 10.0f);
}

}  // namespace
