#include <gtest/gtest.h>

#include <atomic>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"

namespace {

TEST(ConsoleTest, KeepsTheNewestLinesOnlyAndCountsByType) {
  Engine::Console::Clear();
  Engine::Debug::LogWarning("first");
  for (std::size_t i = 0; i < Engine::Console::kMaxLines; ++i) Engine::Debug::Log("x");
  Engine::Debug::LogError("last");
  const auto lines = Engine::Console::Lines();
  EXPECT_EQ(lines.size(), Engine::Console::kMaxLines);
  EXPECT_EQ(lines.back().text, "last");
  EXPECT_FALSE(Engine::Console::Contains("first"));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 1u);
  Engine::Console::Clear();
}

TEST(ConsoleTest, ListenersSeeLinesFromEveryThread) {
  Engine::Console::Clear();
  std::atomic<int> seen{0};
  const int token = Engine::Console::AddListener([&](const Engine::LogEntry& e) {
    if (e.type == Engine::LogType::Warning) seen.fetch_add(1);
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 100; ++i) Engine::Debug::LogWarning("w");
    });
  for (auto& th : threads) th.join();
  Engine::Console::RemoveListener(token);
  Engine::Debug::LogWarning("after");
  EXPECT_EQ(seen.load(), 400);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning), 401u);
  Engine::Console::Clear();
}

}  // namespace
