// The crash-report agent: reports only once started, extras taken at each report, log
// lines passed on to the registered callbacks until they are removed.
#include "platform/faultra/FaultraAgent.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::LogType;

// The agent's state is static and shared by all tests. Resetting it before gives a clean start;
// resetting it after drops handlers that captured a test's locals by reference.
class FaultraAgentTest : public ::testing::Test {
 protected:
  void SetUp() override { FaultraAgent::Reset(); }
  void TearDown() override { FaultraAgent::Reset(); }
};

TEST_F(FaultraAgentTest, ReportsNeedAnAppIdAndCarryTheExtrasOfTheirMoment) {
  FaultraAgent::ReportException("Early", "before start", "");
  // An empty id is refused and leaves the agent stopped, so the log report after it is dropped as
  // well.
  EXPECT_FALSE(FaultraAgent::InitWithAppId(""));
  FaultraAgent::ReportLog(LogType::Error, "still not started", "");
  EXPECT_TRUE(FaultraAgent::Reports().empty());

  ASSERT_TRUE(FaultraAgent::InitWithAppId("app-from-settings"));
  int calls = 0;
  // The handler counts its own runs. The two reports carry call 1 and call 2, which shows that
  // extras are fetched anew for each report and not once at registration.
  FaultraAgent::SetLogCallbackExtrasHandler([&calls] {
    ++calls;
    return std::map<std::string, std::string>{{"scene", "town"}, {"call", std::to_string(calls)}};
  });
  FaultraAgent::ReportException("NullReference", "no target", "Skill.cpp:12");
  FaultraAgent::ReportLog(LogType::Warning, "low memory", "Pool.cpp:3");
  // Exactly two: reports made before the start are dropped for good, not held back until an app id
  // arrives.
  ASSERT_EQ(FaultraAgent::Reports().size(), 2u);
  const FaultraAgent::Report& ex = FaultraAgent::Reports()[0];
  EXPECT_EQ(ex.kind, FaultraAgent::Report::Kind::Exception);
  // The caller gives no log type for an exception; the agent fills it in.
  EXPECT_EQ(ex.type, LogType::Exception);
  EXPECT_EQ(ex.appId, "app-from-settings");
  EXPECT_EQ(ex.name, "NullReference");
  EXPECT_EQ(ex.message, "no target");
  EXPECT_EQ(ex.stackTrace, "Skill.cpp:12");
  EXPECT_EQ(ex.extras, (std::map<std::string, std::string>{{"scene", "town"}, {"call", "1"}}));
  const FaultraAgent::Report& log = FaultraAgent::Reports()[1];
  EXPECT_EQ(log.kind, FaultraAgent::Report::Kind::Log);
  EXPECT_EQ(log.type, LogType::Warning);
  EXPECT_EQ(log.extras.at("call"), "2");

  // A failing handler costs the report its extras, not the report.
  FaultraAgent::SetLogCallbackExtrasHandler(
      []() -> std::map<std::string, std::string> { throw std::runtime_error("extras broke"); });
  FaultraAgent::ReportException("E", "r", "");
  ASSERT_EQ(FaultraAgent::Reports().size(), 3u);
  EXPECT_TRUE(FaultraAgent::Reports()[2].extras.empty());
  // The text of the handler's exception is kept beside the report, so empty extras can be told
  // apart from extras that failed.
  EXPECT_EQ(FaultraAgent::Reports()[2].extrasError, "extras broke");
  // Null takes the handler away, so the next report has neither extras nor an error.
  FaultraAgent::SetLogCallbackExtrasHandler(nullptr);
  FaultraAgent::ReportException("E", "r", "");
  EXPECT_TRUE(FaultraAgent::Reports()[3].extrasError.empty());
}

TEST_F(FaultraAgentTest, LogCallbacksSeeEveryLineUntilRemoved) {
  std::vector<std::string> seen;
  // The returned id is the only way the test names this callback again, so it must be kept for the
  // removal.
  const auto a =
      FaultraAgent::RegisterLogCallback([&seen](const std::string& c, const std::string& s, LogType t) {
        seen.push_back("a:" + c + "|" + s + "|" + Engine::LogTypeName(t));
      });
  const auto b = FaultraAgent::RegisterLogCallback(
      [&seen](const std::string& c, const std::string&, LogType) { seen.push_back("b:" + c); });
  // Callbacks see lines even before the agent starts; only the report is dropped.
  FaultraAgent::ReportLog(LogType::Error, "one", "at x");
  EXPECT_TRUE(FaultraAgent::Reports().empty());
  // From here only b listens, so the line two appears once and the line three not at all.
  FaultraAgent::RemoveLogCallback(a);
  FaultraAgent::ReportLog(LogType::Log, "two", "");
  FaultraAgent::RemoveLogCallback(b);
  FaultraAgent::ReportLog(LogType::Log, "three", "");
  // Exceptions are reports, not log lines.
  FaultraAgent::ReportException("E", "r", "");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:one|at x|" + std::string(Engine::LogTypeName(LogType::Error)),
                                            "b:one", "b:two"}));
  // A null callback is not stored, and 0 stands for no registration.
  EXPECT_EQ(FaultraAgent::RegisterLogCallback(nullptr), 0u);
  EXPECT_TRUE(FaultraAgent::LogCallbackList().Empty());
}

TEST_F(FaultraAgentTest, KeepsOnlyTheNewestReports) {
  ASSERT_TRUE(FaultraAgent::InitWithAppId("app"));
  for (std::size_t i = 0; i < FaultraAgent::kMaxReports + 3; ++i)
    FaultraAgent::ReportLog(LogType::Log, std::to_string(i), "");
  ASSERT_EQ(FaultraAgent::Reports().size(), FaultraAgent::kMaxReports);
  // Messages run from 0 to kMaxReports + 2. Three more than fit were added, so the oldest three,
  // 0, 1 and 2, are gone and 3 is now at the front.
  EXPECT_EQ(FaultraAgent::Reports().front().message, "3");
  FaultraAgent::ClearReports();
  EXPECT_TRUE(FaultraAgent::Reports().empty());
}

}  // namespace
