// The application's notices: the advertising identifier answered a frame later, the
// low-memory notice, and the log lines raised on the main thread.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

using Engine::Application;
using Engine::Debug;
using Engine::LogType;
using Engine::World;

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
};

TEST_F(ApplicationTest, AdvertisingIdentifierIsAnsweredAtTheNextFrame) {
  Application::SetAdvertisingIdentifier("ad-42", true, "");
  std::vector<std::string> answers;
  auto record = [&](const std::string& tag) {
    return Application::AdvertisingIdHandler(
        [&answers, tag](const std::string& id, bool tracking, const std::string& error) {
          answers.push_back(tag + ":" + id + ":" + (tracking ? "on" : "off") + ":" + error);
          // A request from inside an answer waits for the frame after.
          if (tag == "first")
            Application::RequestAdvertisingIdentifierAsync(
                [&answers](const std::string&, bool, const std::string&) { answers.push_back("nested"); });
        });
  };
  EXPECT_TRUE(Application::RequestAdvertisingIdentifierAsync(record("first")));
  EXPECT_TRUE(Application::RequestAdvertisingIdentifierAsync(record("second")));
  EXPECT_TRUE(answers.empty());  // never during the request
  World::Step(0.02f);
  EXPECT_EQ(answers, (std::vector<std::string>{"first:ad-42:on:", "second:ad-42:on:"}));
  World::Step(0.02f);
  EXPECT_EQ(answers.back(), "nested");
  World::Step(0.02f);
  EXPECT_EQ(answers.size(), 3u);

  // A device without an identifier refuses and never answers; Reset forgets what is pending.
  Application::SetAdvertisingIdentifierSupported(false);
  EXPECT_FALSE(Application::RequestAdvertisingIdentifierAsync(record("refused")));
  Application::SetAdvertisingIdentifierSupported(true);
  Application::SetAdvertisingIdentifier("", false, "limited");
  EXPECT_TRUE(Application::RequestAdvertisingIdentifierAsync(record("limited")));
  World::Step(0.02f);
  EXPECT_EQ(answers.back(), "limited::off:limited");
  Application::RequestAdvertisingIdentifierAsync(record("dropped"));
  World::Reset();
  World::Step(0.02f);
  EXPECT_EQ(answers.back(), "limited::off:limited");
}

TEST_F(ApplicationTest, LowMemoryNoticeReachesSubscribersAndAFailingOneIsLogged) {
  int calls = 0;
  Application::lowMemory.Add([&] { ++calls; });
  Application::lowMemory.Add([] { throw std::runtime_error("out of luck"); });
  Application::NotifyLowMemory();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Engine::Console::Contains("out of luck"));
  World::Reset();  // a fresh world has no subscribers
  Application::NotifyLowMemory();
  EXPECT_EQ(calls, 1);
}

TEST_F(ApplicationTest, LogLinesAreRaisedOnTheMainThread) {
  struct Line {
    std::string text;
    LogType type;
    std::thread::id thread;
  };
  std::vector<Line> lines;
  Application::logMessageReceived.Add(
      [&](const std::string& condition, const std::string& stackTrace, LogType type) {
        EXPECT_TRUE(stackTrace.empty());
        lines.push_back({condition, type, std::this_thread::get_id()});
        // A line a subscriber writes itself is not raised again.
        Debug::Log("from the subscriber");
      });
  Debug::LogWarning("careful");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "careful");
  EXPECT_EQ(lines[0].type, LogType::Warning);
  EXPECT_TRUE(Engine::Console::Contains("from the subscriber"));

  std::thread worker([] { Debug::LogError("from a worker"); });
  worker.join();
  EXPECT_EQ(lines.size(), 1u);  // waits for the main thread's next frame
  World::Step(0.02f);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, "from a worker");
  EXPECT_EQ(lines[1].type, LogType::Error);
  EXPECT_EQ(lines[1].thread, std::this_thread::get_id());
}

}  // namespace
