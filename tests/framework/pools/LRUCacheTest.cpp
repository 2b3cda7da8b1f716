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

TEST(LRUCache, EvictionAsksAboutAPinnedEntryOnceUntilItIsUsedAgain) {
  // Values below zero are pinned. A pinned entry is asked about once, then again only
  // after it was reached through Get, Find or Set, not by every eviction that passes
  // it.
  int asked = 0;
  std::vector<int> removed;
  Game::LRUCache<int, int> cache(
      10,
      [&](const int& v) {
        ++asked;
        return v >= 0;
      },
      [&](int& v) { removed.push_back(v); });
  for (int i = 0; i < 9; ++i) cache.Set(i, -1);
  cache.Set(9, 9);
  for (int i = 10; i < 110; ++i) cache.Set(i, i);  // each evicts the one before
  EXPECT_EQ(asked, 9 + 100);
  EXPECT_EQ(cache.ParkedCount(), 9);
  EXPECT_EQ(removed.front(), 9);
  EXPECT_EQ(removed.back(), 108);
  EXPECT_EQ(cache.Keys(), (std::vector<int>{109, 8, 7, 6, 5, 4, 3, 2, 1, 0}));

  // Unpinned through what Find hands out, as a pool releases its last reference: the
  // entry is the most recent now and goes once everything older than it is pinned.
  *cache.Find(4) = 4;
  EXPECT_EQ(cache.ParkedCount(), 8);
  EXPECT_EQ(cache.Keys(), (std::vector<int>{4, 109, 8, 7, 6, 5, 3, 2, 1, 0}));
  cache.Set(200, 200);
  EXPECT_EQ(removed.back(), 109);
  cache.Set(201, 201);
  EXPECT_EQ(removed.back(), 4);
  EXPECT_EQ(cache.Keys(), (std::vector<int>{201, 200, 8, 7, 6, 5, 3, 2, 1, 0}));

  // Reached through Get and left pinned: asked about once more, then parked again.
  // Everything parked stays older than everything on the eviction list.
  EXPECT_EQ(cache.Get(2), -1);
  asked = 0;
  cache.Set(202, 202);
  EXPECT_EQ(asked, 1);  // 200 goes and the rest fits: 2 is not reached
  EXPECT_EQ(removed.back(), 200);
  cache.Set(203, 203);
  EXPECT_EQ(removed.back(), 201);
  asked = 0;
  cache.Set(204, 204);
  EXPECT_EQ(asked, 2);  // 2 (parked again), then 202
  EXPECT_EQ(removed.back(), 202);
  EXPECT_EQ(cache.Keys(), (std::vector<int>{204, 203, 2, 8, 7, 6, 5, 3, 1, 0}));
  EXPECT_EQ(cache.Count(), 10);
}

}  // namespace
