#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pools/LRUCache.h"

namespace {

using Keys = std::vector<std::string>;

TEST(LRUCache, EvictsLeastRecentlyUsedWithoutPredicate) {
  Game::LRUCache<std::string, int> cache(2);
  cache.Set("a", 1);
  cache.Set("b", 2);
  cache.Set("c", 3);
  EXPECT_FALSE(cache.ContainsKey("a"));
  EXPECT_EQ(cache.Get("b"), 2);  // b becomes the most recent
  cache.Set("d", 4);
  EXPECT_EQ(cache.Keys(), (Keys{"d", "b"}));
  EXPECT_EQ(cache.Get("c"), 0);  // absent: the default value

  // Replacing a value moves it to the front; ContainsKey does not.
  cache.Set("b", 20);
  EXPECT_TRUE(cache.ContainsKey("d"));
  EXPECT_EQ(cache.Keys(), (Keys{"b", "d"}));
  EXPECT_EQ(cache.Get("b"), 20);
}

TEST(LRUCache, PredicateDecidesWhatMayGo) {
  struct Case {
    const char* name;
    std::function<bool(const int&)> canRemove;
    Keys keysAfter;  // after setting a=1, b=2, c=3 into capacity 2
    std::vector<int> removed;
  };
  const std::vector<Case> cases = {
      {"refuses everything", [](const int&) { return false; }, {"c", "b", "a"}, {}},
      {"only odd values", [](const int& v) { return v % 2 == 1; }, {"c", "b"}, {1}},
      {"only the newest", [](const int& v) { return v == 3; }, {"b", "a"}, {3}},
      {"all", [](const int&) { return true; }, {"c", "b"}, {1}},
  };
  for (const auto& c : cases) {
    std::vector<int> removed;
    Game::LRUCache<std::string, int> cache(2, c.canRemove, [&](int& v) { removed.push_back(v); });
    cache.Set("a", 1);
    cache.Set("b", 2);
    cache.Set("c", 3);
    EXPECT_EQ(cache.Keys(), c.keysAfter) << c.name;
    EXPECT_EQ(removed, c.removed) << c.name;
  }
}

TEST(LRUCache, PredicateWalkDropsSeveralUntilItFits) {
  std::vector<int> removed;
  Game::LRUCache<int, int> cache(
      5, [](const int& v) { return v >= 0; }, [&](int& v) { removed.push_back(v); });
  for (int i = 0; i < 5; ++i) cache.Set(i, -1);  // pinned
  cache.Set(5, 5);                               // over by one, only the new one may go
  EXPECT_EQ(removed, std::vector<int>{5});
  cache.Set(0, 0);  // unpinned in place, moved to the front
  cache.Set(6, 6);  // over: walks 1,2,3,4 (pinned), then 0 goes
  EXPECT_EQ(removed, (std::vector<int>{5, 0}));
  EXPECT_EQ(cache.Count(), 5);
}

}  // namespace
