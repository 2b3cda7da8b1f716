/*
 * Follows a log record from a named Logger, which fills in the message, through LogSystem to the
 * registered appenders in the order they were added: here a recorder, the console or a file.
 * Appenders, console, traceback provider and application settings are shared by the whole process,
 * so the fixture clears them around the tests. Two tests log from other threads, to check that
 * file lines stay whole and that appenders may come and go meanwhile. Debuger is tested apart, as
 * it reaches the console with no appender registered.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/logging/Debuger.h"
#include "framework/logging/LogSystem.h"

namespace {

using namespace Velmora;

// Keeps a copy of each record, so a test can look at name, severity and text after the logging
// call has returned.
class Capture final : public ILogAppender {
 public:
  void AppendLog(const LogItem& item) override { items.push_back(item); }
  std::vector<LogItem> items;
};

// Placed between two recorders to show how far a record gets when an appender fails.
class Throwing final : public ILogAppender {
 public:
  void AppendLog(const LogItem&) override { throw std::runtime_error("appender broke"); }
};

class LogSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An appender left by an earlier test would receive this test's records too.
    LogSystem::ClearAppenders();
    Engine::Console::Clear();
    // The process id keeps test processes that run side by side out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("velmora-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
  }
  void TearDown() override {
    LogSystem::ClearAppenders();
    // Left in place, the provider would add its traceback to script errors logged by later tests.
    Game::Debuger::SetTracebackProvider(nullptr);
    Engine::Application::SetIsAndroid(false);
    Engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(dir);
  }
  static std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir;
};

TEST_F(LogSystemTest, LoggersAreSharedByExactNameAndSeeLaterAppenders) {
  Logger& a = LogSystem::GetLogger("Net");
  EXPECT_EQ(&a, &LogSystem::GetLogger("Net"));
  EXPECT_NE(&a, &LogSystem::GetLogger("net"));

  a.LogInfo("nobody listens");  // no appender: nothing happens, nothing fails

  auto capture = std::make_shared<Capture>();
  LogSystem::AddAppender(capture);
  LogSystem::AddAppender(capture);  // duplicates are allowed and both receive
  a.LogWarning("late {0} and {1}", 7, "x");
  ASSERT_EQ(capture->items.size(), 2u);
  EXPECT_EQ(capture->items[0].ModuleName, "Net");
  EXPECT_EQ(capture->items[0].Severity, LogSeverity::Warning);
  EXPECT_EQ(capture->items[0].Message, "late 7 and x");

  // The appender was added twice and each call removes one entry, so the third call finds none.
  EXPECT_TRUE(LogSystem::RemoveAppender(capture));
  EXPECT_TRUE(LogSystem::RemoveAppender(capture));
  EXPECT_FALSE(LogSystem::RemoveAppender(capture));
}

TEST_F(LogSystemTest, CompositeFormatting) {
  struct Case {
    const char* format;
    std::string expected;
  } cases[] = {
      {"{0}/{1}?v={2}", "http://h/b.bundle?v=abc"}, {"{{literal}} {0}", "{literal} http://h"},
      {"{0,8} {1:x}", "http://h b.bundle"},  // alignment and format text are ignored
      {"missing {3} kept", "missing {3} kept"},     {"open { brace", "open { brace"},
  };
  // Three arguments fill {0} to {2}; {3} has none and stays as written, as does a lone brace.
  for (const auto& c : cases)
    EXPECT_EQ(Format(c.format, "http://h", "b.bundle", "abc"), c.expected) << c.format;
  EXPECT_EQ(Format("{0} {1}", true, 2.5), "True 2.5");
}

TEST_F(LogSystemTest, ThrowingAppenderPropagatesAndLaterAppendersMissTheRecord) {
  auto before = std::make_shared<Capture>();
  auto after = std::make_shared<Capture>();
  LogSystem::AddAppender(before);
  LogSystem::AddAppender(std::make_shared<Throwing>());
  LogSystem::AddAppender(after);
  // The exception leaves LogError before the third appender is reached, and the first one keeps
  // its record.
  EXPECT_THROW(LogSystem::GetLogger("X").LogError("boom"), std::runtime_error);
  EXPECT_EQ(before->items.size(), 1u);
  EXPECT_EQ(after->items.size(), 0u);
}

TEST_F(LogSystemTest, ConsoleAppenderMapsSeverityToConsoleLevel) {
  LogSystem::AddAppender(std::make_shared<LogConsole>());
  Logger& log = LogSystem::GetLogger("Net");
  log.LogDebug("d");
  log.LogInfo("i");
  log.LogWarning("w");
  log.LogError("boom");
  // The cast value 9 has no level of its own and must still show up, as an error.
  log.Log(static_cast<LogSeverity>(9), "odd");
  const auto lines = Engine::Console::Lines();
  ASSERT_EQ(lines.size(), 5u);
  const Engine::LogType expected[] = {Engine::LogType::Log, Engine::LogType::Log, Engine::LogType::Warning,
                                      Engine::LogType::Error, Engine::LogType::Error};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(lines[i].type, expected[i]) << i;
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // What stands between the second pair of brackets is left unchecked.
  EXPECT_EQ(lines[3].text.rfind("[Net][", 0), 0u);
  EXPECT_EQ(lines[3].text.substr(lines[3].text.size() - 7), "]: boom");
}

TEST_F(LogSystemTest, FileAppenderWritesWholeLinesAndReplacesTheOldFile) {
  std::filesystem::create_directories(dir);
  const auto path = dir / "custom.txt";
  { std::ofstream(path) << "old content\n"; }
  // The stream above was a temporary and is closed by now, so the old text is on disk when the
  // appender opens the same path.
  auto file = std::make_shared<LogFile>(path.string());
  LogSystem::AddAppender(file);
  LogSystem::GetLogger("Net").LogError("boom");
  const std::string text = ReadAll(path);  // flushed after each line, readable at once
  EXPECT_EQ(text.find("old content"), std::string::npos);
  // A file line starts with the severity, unlike a console line, which starts with the logger
  // name.
  EXPECT_EQ(text.rfind("[Error][Net][", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 8), "]: boom\n") << text;
}

TEST_F(LogSystemTest, FileAppenderDefaultPathOnPhonesAndOpenFailure) {
  Engine::Application::SetIsAndroid(true);
  Engine::Application::SetPersistentDataPath(dir.string());
  // SetUp removed the directory, so the default constructor has to create it along with Log. A
  // path given by the caller gets no such help, as the failure below shows.
  LogFile file;
  EXPECT_EQ(std::filesystem::path(file.Path()), dir / "Log" / "DiagnosisLog.txt");
  EXPECT_TRUE(std::filesystem::exists(dir / "Log" / "DiagnosisLog.txt"));

  try {
    LogFile bad((dir / "no-such-dir" / "x.txt").string());
    FAIL() << "opening in a missing directory must fail";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no-such-dir"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find(": No such file or directory"), std::string::npos) << e.what();
  }
}

TEST_F(LogSystemTest, FileLinesFromManyThreadsNeverInterleave) {
  std::filesystem::create_directories(dir);
  const auto path = dir / "threads.txt";
  LogSystem::AddAppender(std::make_shared<LogFile>(path.string()));
  std::vector<std::thread> threads;
  // Four threads share two loggers (t % 2) and one file. Each writes 200 lines made of 50 copies
  // of its own letter, so a line torn by another thread shows a wrong length or a second letter,
  // and 4 * 200 gives the 800 lines expected.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      // Each thread takes its logger itself, as the network thread does.
      Logger& log = LogSystem::GetLogger("T" + std::to_string(t % 2));
      for (int i = 0; i < 200; ++i) log.LogInfo(std::string(50, static_cast<char>('a' + t)));
    });
  for (auto& th : threads) th.join();
  std::ifstream in(path);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    ++count;
    // The message begins after the first "]: ", which is three characters long.
    const std::string body = line.substr(line.find("]: ") + 3);
    ASSERT_EQ(body.size(), 50u) << line;
    ASSERT_EQ(body.find_first_not_of(body[0]), std::string::npos) << line;
  }
  EXPECT_EQ(count, 800);
}

TEST_F(LogSystemTest, AppendersMayChangeWhileOtherThreadsLog) {
  std::atomic<bool> stop{false};
  std::atomic<int> logged{0};
  std::thread logger([&] {
    Logger& log = LogSystem::GetLogger("NetClient");
    while (!stop.load()) {
      log.LogInfo("tick");
      logged.fetch_add(1);
    }
  });
  // Each round lets go of the test's own pointer at once, perhaps while the other thread is
  // writing to that appender. The wait after the loop makes sure that at least 100 records were
  // logged before the stop.
  for (int i = 0; i < 200; ++i) {
    auto a = std::make_shared<LogConsole>();
    LogSystem::AddAppender(a);
    EXPECT_TRUE(LogSystem::RemoveAppender(a));
  }
  while (logged.load() < 100) std::this_thread::yield();
  stop = true;
  logger.join();
  LogSystem::ClearAppenders();
  EXPECT_TRUE(LogSystem::Appenders()->empty());
}

TEST_F(LogSystemTest, DebugerWritesToTheConsoleAndAddsTheScriptTraceback) {
  Game::Debuger::Log("hello");
  // No provider is set yet, so the text must arrive without a traceback.
  Game::Debuger::LuaLogError("no host yet");
  Game::Debuger::SetTracebackProvider(
      [](const std::string& m) { return m + "\nstack traceback:\n\t[C]: in ?"; });
  Game::Debuger::LuaLogError("script failed");
  Engine::World::Reset();
  Engine::GameObject* go = Engine::GameObject::Create("Hero");
  // Passing an object brings its name into the line; the test checks only that Hero appears there.
  Game::Debuger::LuaLogError("with context", go);
  const auto lines = Engine::Console::Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].type, Engine::LogType::Log);
  EXPECT_EQ(lines[1].text, "no host yet");
  EXPECT_EQ(lines[2].type, Engine::LogType::Error);
  EXPECT_EQ(lines[2].text, "script failed\nstack traceback:\n\t[C]: in ?");
  EXPECT_NE(lines[3].text.find("Hero"), std::string::npos);
  // TearDown does not reset the world, so the test clears Hero away itself.
  Engine::World::Reset();
}

}  // namespace
