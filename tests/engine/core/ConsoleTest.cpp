/*
 * Logs through Debug and reads the result back from Console: the stored lines, the counts by type
 * and the listener calls. The console is shared static state and there is no fixture here, so each
 * test clears it at its start and end.
 */
#include <gtest/gtest.h>

#include <atomic>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

TEST(ConsoleTest, KeepsTheNewestLinesOnlyAndCountsByType) {
  Engine::Console::Clear();
  Engine::Debug::LogWarning("first");
  // With the warning and the error this makes kMaxLines + 2 lines, so the two oldest drop out:
  // "first" and one "x".
  for (std::size_t i = 0; i < Engine::Console::kMaxLines; ++i) Engine::Debug::Log("x");
  Engine::Debug::LogError("last");
  const auto lines = Engine::Console::Lines();
  EXPECT_EQ(lines.size(), Engine::Console::kMaxLines);
  EXPECT_EQ(lines.back().text, "last");
  EXPECT_FALSE(Engine::Console::Contains("first"));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 1u);
  Engine::Console::Clear();
}

TEST(ConsoleTest, AnErrorLineCarriesItsContextObject) {
  Engine::World::Reset();
  Engine::Console::Clear();
  Engine::GameObject* go = Engine::GameObject::Create("Ctx");
  Engine::Debug::LogError("about it", go);
  Engine::Debug::LogError("about nothing", nullptr);
  Engine::Debug::LogError("plain");
  const auto lines = Engine::Console::Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].contextId, go->GetInstanceID());
  EXPECT_EQ(lines[0].type, Engine::LogType::Error);
  // An explicit null context and an omitted one both give the id 0.
  EXPECT_EQ(lines[1].contextId, 0);
  EXPECT_EQ(lines[2].contextId, 0);
  Engine::Console::Clear();
  Engine::World::Reset();
}

TEST(ConsoleTest, ListenersSeeLinesFromEveryThread) {
  Engine::Console::Clear();
  // The listener can run on several logging threads at once, so the counter has to be atomic.
  std::atomic<int> seen{0};
  const int token = Engine::Console::AddListener([&](const Engine::LogEntry& e) {
    if (e.type == Engine::LogType::Warning) seen.fetch_add(1);
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 100; ++i) Engine::Debug::LogWarning("w");
    });
  // All threads must finish before the listener goes, or some of the 4 * 100 warnings could be
  // missed.
  for (auto& th : threads) th.join();
  Engine::Console::RemoveListener(token);
  // Logged after removal, so the console counts 401 warnings while the listener stays at 400.
  Engine::Debug::LogWarning("after");
  EXPECT_EQ(seen.load(), 400);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning), 401u);
  Engine::Console::Clear();
}

}  // namespace
