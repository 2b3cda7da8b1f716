/*
 * Checks the plain object pool and the list pool through their counts, callbacks and error log.
 * Released elements go onto a stack, and Get takes from it before making a new one. Tests that
 * count errors clear the console first, since the log is shared.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "framework/pools/ListPool.h"
#include "framework/pools/ObjectPool.h"

namespace {

const char* kDoubleRelease = "Internal error. Trying to destroy object that is already released to pool.";

TEST(ObjectPool, CountsFollowGetAndReleaseAndRepeatOfTopIsRefused) {
  Engine::Console::Clear();
  int gets = 0, releases = 0;
  Game::ObjectPool<std::string> pool([&](std::string&) { ++gets; }, [&](std::string&) { ++releases; });

  auto a = pool.Get();
  EXPECT_EQ(pool.countAll(), 1);
  EXPECT_EQ(pool.countActive(), 1);
  EXPECT_EQ(pool.countInactive(), 0);

  pool.Release(a);
  EXPECT_EQ(pool.countActive(), 0);
  EXPECT_EQ(pool.countInactive(), 1);

  pool.Release(a);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, kDoubleRelease), 1u);
  EXPECT_EQ(pool.countInactive(), 1);
  // The refused release did not run the release callback again.
  EXPECT_EQ(releases, 1);

  // The parked element is handed out again before a new one is made.
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.countAll(), 1);
  // The get callback runs for a reused element as well as for a new one.
  EXPECT_EQ(gets, 2);
}

TEST(ObjectPool, OnlyTheTopIsCheckedAndNullIsRefused) {
  Engine::Console::Clear();
  Game::ObjectPool<int> pool;
  auto a = pool.Get(), b = pool.Get();
  pool.Release(a);
  pool.Release(b);
  pool.Release(a);  // deeper in the stack: the caller's error, not caught
  // The element released twice is counted twice: a, b and a again make 3.
  EXPECT_EQ(pool.countInactive(), 3);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, kDoubleRelease), 0u);

  pool.Release(nullptr);
  EXPECT_EQ(pool.countInactive(), 3);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 1u);
}

TEST(ListPool, ReleasedListComesBackEmptyWithItsCapacity) {
  auto list = Game::ListPool<int>::Get();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->empty());
  list->assign(100, 7);
  // Kept only to compare addresses once the handle is gone.
  auto* raw = list.get();
  Game::ListPool<int>::Release(list);
  list.reset();

  auto again = Game::ListPool<int>::Get();
  EXPECT_EQ(again.get(), raw);
  EXPECT_TRUE(again->empty());
  // The list was emptied but its storage for 100 elements was kept.
  EXPECT_GE(again->capacity(), 100u);
  Game::ListPool<int>::Release(again);
}

}  // namespace
