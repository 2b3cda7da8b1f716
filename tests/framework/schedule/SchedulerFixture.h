/*
 * Gives scheduler tests one common start and end state, with time moved forward only by Frame.
 * SetUp resets the world and installs the log capture before it starts the scheduler, so messages
 * logged during the start are recorded too.
 */
#pragma once
// A fresh world with the scheduler started and a capture of the framework's log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "framework/logging/LogSystem.h"
#include "framework/schedule/Scheduler.h"

namespace velmora_test {

class CaptureAppender final : public Velmora::ILogAppender {
 public:
  // Stores a copy, so a test can still read the item after the logging call has returned.
  void AppendLog(const Velmora::LogItem& item) override { items.push_back(item); }
  std::vector<Velmora::LogItem> items;
};

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Velmora::LogSystem::ClearAppenders();
    capture = std::make_shared<CaptureAppender>();
    Velmora::LogSystem::AddAppender(capture);
    Velmora::Scheduler::Start();
  }
  void TearDown() override {
    Velmora::LogSystem::ClearAppenders();
    Engine::World::Reset();
  }
  static void Frame(float dt = 0.1f) { Engine::World::Step(dt); }

  std::shared_ptr<CaptureAppender> capture;
};

}  // namespace velmora_test
