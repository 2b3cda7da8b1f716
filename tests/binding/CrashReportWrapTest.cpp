// The crash-report agent from Lua: its class in the global table, the log callback
// type's constructor (by module path and from the class table), registering and
// removing log callbacks, and the extras handler whose table becomes a report's data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/faultra/FaultraAgent.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using ::testing::HasSubstr;

// Fixture that resets the agent on both sides of a test, since its callbacks, handler and reports
// are static and would otherwise reach the next test.
class CrashReportWrapTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    FaultraAgent::Reset();
  }
  void TearDown() override {
    // The agent is reset before the base fixture ends, so that no registered callback still refers
    // to a Lua function once the Lua side is taken down.
    FaultraAgent::Reset();
    LuaBindingTest::TearDown();
  }
};

TEST_F(CrashReportWrapTest, LogCallbacksRegisterAndRemoveByValue) {
  // Log "one" reaches both callbacks. Removing the bare function plain also removes the value
  // built from it, so "two" reaches just the one with owner, and "three" reaches none. The rawget
  // shows that the class is really stored in the global table and not supplied by a metatable on
  // lookup.
  Run(R"(
    seen = {}
    owner = { tag = 'owned' }
    function plain(c, s, t) seen[#seen + 1] = 'plain:' .. c .. '|' .. s .. '|' .. tostring(t == Engine.LogType.Error) end
    byModule = FaultraAgent.LogCallbackDelegate(plain)
    byClass = rawget(_G, 'FaultraAgent').LogCallbackDelegate(function(self, c) seen[#seen + 1] = self.tag .. ':' .. c end, owner)
    FaultraAgent.RegisterLogCallback(byModule)
    FaultraAgent.RegisterLogCallback(byClass)
    FaultraAgent.ReportLog(Engine.LogType.Error, 'one', 'at x')
    FaultraAgent.RemoveLogCallback(plain)      -- the function removes what its value added
    FaultraAgent.ReportLog(Engine.LogType.Log, 'two', '')
    FaultraAgent.RemoveLogCallback(byClass)
    FaultraAgent.ReportLog(Engine.LogType.Log, 'three', '')
  )");
  // The pattern takes the leading letters, digits and dots, which leaves the type name without
  // whatever tostring adds after it.
  EXPECT_EQ(Eval<std::string>("tostring(byModule):match('^[%w%.]+')"), "FaultraAgent.LogCallbackDelegate");
  EXPECT_EQ(Eval<std::string>("table.concat(seen, ',')"), "plain:one|at x|true,owned:one,owned:two");
  EXPECT_TRUE(FaultraAgent::LogCallbackList().Empty());
  // A callback seen from C++ gets the log type as the engine's enumeration.
  Run("FaultraAgent.RegisterLogCallback(function(c, s, t) last = t end)");
  FaultraAgent::ReportLog(Engine::LogType::Assert, "c", "s");
  EXPECT_EQ(Eval<Engine::LogType>("last"), Engine::LogType::Assert);

  EXPECT_THAT(Error("FaultraAgent.RegisterLogCallback(5)"),
              HasSubstr("FaultraAgent.LogCallbackDelegate expected, got number"));
  // A System.Action value wraps a function too, but it is another callback type and is refused
  // like the number above.
  EXPECT_THAT(Error("FaultraAgent.RegisterLogCallback(System.Action(print))"),
              HasSubstr("FaultraAgent.LogCallbackDelegate expected"));
  Run("FaultraAgent.RegisterLogCallback(nil)");  // nothing to register
}

TEST_F(CrashReportWrapTest, ExtrasComeFromALuaTableAtEachReport) {
  // The handler counts its own calls, so n shows how often and when it ran. It passes n through
  // tostring because the values of the extras must be strings.
  Run(R"(
    n = 0
    assert(not FaultraAgent.IsInitialized)
    assert(FaultraAgent.InitWithAppId('id-from-settings'))
    FaultraAgent.SetLogCallbackExtrasHandler(function() n = n + 1; return { scene = 'town', n = tostring(n) } end)
    FaultraAgent.ReportException('NullReference', 'no target', 'skill.lua:3')
    FaultraAgent.ReportLog(Engine.LogType.Warning, 'slow frame', '')
  )");
  EXPECT_TRUE(Eval<bool>("FaultraAgent.IsInitialized"));
  EXPECT_EQ(Eval<std::string>("FaultraAgent.AppId"), "id-from-settings");
  ASSERT_EQ(FaultraAgent::Reports().size(), 2u);
  EXPECT_EQ(FaultraAgent::Reports()[0].name, "NullReference");
  // The first report has n = "1" and the second n = "2": the handler runs once for each report,
  // and its table is not kept from one to the next.
  EXPECT_EQ(FaultraAgent::Reports()[0].extras,
            (std::map<std::string, std::string>{{"n", "1"}, {"scene", "town"}}));
  EXPECT_EQ(FaultraAgent::Reports()[1].type, Engine::LogType::Warning);
  EXPECT_EQ(FaultraAgent::Reports()[1].extras.at("n"), "2");

  // By constructor too; a table that is not all strings, and a Lua error, cost the extras only.
  struct Case {
    const char* body;
    const char* error;
  };
  // Keys and values are read strictly: the number 3 as a value and the number 1 as a key are both
  // errors, although Lua could turn them into strings.
  for (const Case& c :
       {Case{"return { ok = 'yes' }", ""}, Case{"return { level = 3 }", "string expected, got number"},
        Case{"return { [1] = 'x' }", "string expected, got number"},
        Case{"return 'text'", "table expected, got string"}, Case{"error('extras broke')", "extras broke"}}) {
    SCOPED_TRACE(c.body);
    // The reports are cleared so that the one at index 0 belongs to this case.
    FaultraAgent::ClearReports();
    Run(std::string(
            "FaultraAgent.SetLogCallbackExtrasHandler(System.Func_Dictionary_string_string(function() ") +
        c.body + " end))\nFaultraAgent.ReportException('E', 'r', '')");
    // The report is made even when the handler fails; the failure is recorded in extrasError.
    ASSERT_EQ(FaultraAgent::Reports().size(), 1u);
    // An empty error text marks the case that should succeed.
    if (*c.error) {
      EXPECT_THAT(FaultraAgent::Reports()[0].extrasError, HasSubstr(c.error));
      EXPECT_TRUE(FaultraAgent::Reports()[0].extras.empty());
    } else {
      EXPECT_EQ(FaultraAgent::Reports()[0].extras.at("ok"), "yes");
    }
  }
}

}  // namespace
