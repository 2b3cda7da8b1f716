// The name -> widget table: lookups, prefix search and sorting, and what is left of
// the pair list after the first lookup.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ui/widgets/WidgetFixture.h"
#include "ui/widgets/UINameBind.h"

namespace {

using Velmora::UINameBind;

// The pairs are added out of alphabetical order, so a test can tell list order from sorted order.
// Each key equals its widget's name, which lets a lookup be checked through Name().
class UINameBindTest : public WidgetTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    root_ = NewUI("Panel");
    bind_ = root_->AddComponent<UINameBind>();
    for (const char* n : {"btn_ok", "title", "btn_cancel"})
      bind_->binds.push_back({n, Engine::Ref<Engine::GameObject>(NewUI(n, root_))});
  }
  static std::vector<std::string> Names(const std::vector<UINameBind::BindPair>& pairs) {
    std::vector<std::string> out;
    out.reserve(pairs.size());
    for (const auto& p : pairs) out.push_back(p.Name);
    return out;
  }
  Engine::GameObject* root_ = nullptr;
  UINameBind* bind_ = nullptr;
};

// The order of the steps matters: whatever needs the pairs comes before the first Find, which
// empties the list.
TEST_F(UINameBindTest, SearchAndSortWorkOnThePairsUntilTheFirstFindDropsThem) {
  EXPECT_EQ(bind_->KeyCount(), 3);
  // Matches come back in list order, so btn_ok still stands before btn_cancel here. The empty
  // prefix below matches each pair.
  EXPECT_EQ(Names(bind_->Search("btn_")), (std::vector<std::string>{"btn_ok", "btn_cancel"}));
  EXPECT_EQ(Names(bind_->Search("")), (std::vector<std::string>{"btn_ok", "title", "btn_cancel"}));
  bind_->Sort();
  EXPECT_EQ(Names(*bind_->GetAllKeys()), (std::vector<std::string>{"btn_cancel", "btn_ok", "title"}));

  // "btn" starts two of the bound names and still finds nothing: Find wants the whole name, unlike
  // Search. The rows after the first also show that lookups go on working once the pairs are gone.
  struct Case {
    const char* key;
    const char* found;  // the widget's name, null for none
  } cases[] = {
      {"title", "title"}, {"btn_ok", "btn_ok"}, {"nothing_bound", nullptr}, {"btn", nullptr}, {"", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Engine::GameObject* got = bind_->Find(c.key);
    if (c.found) {
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(got->Name(), c.found);
    } else {
      EXPECT_EQ(got, nullptr);
    }
  }
  EXPECT_EQ(bind_->KeyCount(), 0);
  EXPECT_EQ(bind_->GetAllKeys(), nullptr);
  EXPECT_TRUE(bind_->Search("btn_").empty());
}

TEST_F(UINameBindTest, ANameBoundTwiceIsReportedAndTheFirstStaysAndADestroyedWidgetIsNone) {
  Engine::GameObject* second = NewUI("second", root_);
  // Must be added before the first Find, which is when the pairs are read and the double name is
  // noticed.
  bind_->binds.push_back({"title", Engine::Ref<Engine::GameObject>(second)});
  Engine::GameObject* first = bind_->Find("title");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Assert,
                                   "UINameBind: the name 'title' is bound twice on 'Panel'"),
            1u);
  // The name stays in the table, but its widget is gone, so the lookup gives null and not a dead
  // pointer.
  Engine::Object::DestroyImmediate(first);
  EXPECT_EQ(bind_->Find("title"), nullptr);
}

TEST_F(UINameBindTest, ACopyOfTheTreeFindsItsOwnWidgets) {
  Engine::GameObject* copy = Engine::Instantiate(root_);
  auto* copied = copy->GetComponent<UINameBind>();
  ASSERT_NE(copied, nullptr);
  Engine::GameObject* ok = copied->Find("btn_ok");
  ASSERT_NE(ok, nullptr);
  // Original and copy hold widgets of the same names, so the parent is what tells them apart.
  // References kept to the original's children would fail here.
  EXPECT_EQ(ok->transform()->Parent(), copy->transform());
}

}  // namespace
