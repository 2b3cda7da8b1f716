#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding/callbacks/ChannelLua.h"
#include "device/channel/ChannelAgent.h"
#include "device/channel/ToMainThread.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "platform/channelagent/ChannelAgentLibrary.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace Velmora {
namespace {

using ::testing::HasSubstr;
namespace sdk = Platform::ChannelAgent;

class LuaChannelAgentTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    ToMainThread::DiscardPending();
    ChannelAgent::Reset();
    lib = std::make_unique<sdk::Library>();
    sdk::Replies replies;
    replies.login = sdk::MakeLoginReport("acc-77", "tok-full-secret-4321",
                                         {{"AccountType", "guest"}, {"LoginSpId", "sp"}});
    replies.platInfo = {1, 0, 1, 0, std::string("z-3"), true};
    lib->SetReplies(replies);
    Frame();
  }
  void TearDown() override {
    lib.reset();
    // The slots hold Lua functions: let them go while their state is still open.
    ChannelAgent::Reset();
    ToMainThread::DiscardPending();
    LuaBindingTest::TearDown();
  }
  static void Frame() { Engine::World::Step(0.02f); }
  void Deliver() {
    lib->WaitIdle();
    Frame();
  }

  std::unique_ptr<sdk::Library> lib;
};

TEST_F(LuaChannelAgentTest, AScriptLogsInBuysAndReceivesTheReports) {
  Run(R"(
    local CA = Velmora.ChannelAgent
    got = { refreshes = 0 }
    CA.SetUserInfoRefreshAction(function(u)
      got.refreshes = got.refreshes + 1
      u.RoleId = 7; u.RoleName = "Aria"; u.ZoneId = 2; u.AccountId = "acc-77"
    end)
    local owner = { name = "owner" }
    CA.SetLoginCallBack(CA.LoginCallBack(function(self, d) self.login = d; got.login = d end, owner))
    CA.SetMaiCallBack(function(d) got.mai = d end)
    CA.Login()
    local r = Velmora.MaiRequest.New()
    r.OrderId = "order-9"; r.ProductId = "gems.60"; r.Count = 1; r.CurrencyAmount = 60
    r.Type = Velmora.MaiType.AppStore
    CA.Mai(r)
  )");
  EXPECT_EQ(Eval<int>("got.refreshes"), 2);
  ASSERT_EQ(lib->SentUserInfos().size(), 2u);
  EXPECT_EQ(lib->SentUserInfos()[0].roleName, "Aria");
  ASSERT_EQ(lib->SentRequests().size(), 1u);
  EXPECT_EQ(lib->SentRequests()[0].productId, "gems.60");
  EXPECT_TRUE(Eval<bool>("got.login == nil and got.mai == nil"));  // nothing before the frame

  Deliver();
  EXPECT_EQ(Eval<std::string>("got.login.AccountId"), "acc-77");
  EXPECT_EQ(Eval<std::string>("got.login.Token"), "tok-full-secret-4321");  // scripts read it in full
  EXPECT_EQ(Eval<std::string>("got.login.CustomArray.AccountType"), "guest");
  EXPECT_TRUE(Eval<bool>("got.login.CustomArray.Token2 == nil"));
  EXPECT_THAT(Eval<std::string>("tostring(got.login)"), HasSubstr("token=****4321"));
  EXPECT_EQ(Eval<std::string>("tostring(got.login)").find("tok-full"), std::string::npos);
  EXPECT_EQ(Eval<std::string>("got.mai.SessionId"), "session-1");
  EXPECT_EQ(Eval<std::string>("got.mai.UserData"), "order-9");
  EXPECT_TRUE(Eval<bool>("got.mai.Request == nil"));
  EXPECT_THAT(Eval<std::string>("got.mai:ToString()"), HasSubstr("SessionId=****"));
  EXPECT_TRUE(Eval<bool>("Velmora.ChannelAgent.IsPaused() == false"));

  // A record the script keeps outlives the bridge's next report.
  Run("Velmora.ChannelAgent.Login()");
  Deliver();
  Run("collectgarbage()");
  EXPECT_EQ(Eval<std::string>("got.login.UserName"), "player");
}

TEST_F(LuaChannelAgentTest, ReportsWithoutDataAndPlatformValuesReachTheScript) {
  Run(R"(
    local CA = Velmora.ChannelAgent
    got = {}
    CA.SetUserInfoRefreshAction(function(u) end)
    CA.SetLogoutCallBack(function(reason) got.logout = reason == nil and "nil" or reason end)
    CA.SetInitCallBack(CA.InitCallBack(function(r) got.init = r end))
    CA.SetOnMessageCallBack(function(m) got.message = m end)
    CA.Init()
    CA.Logout()
    plat = CA.GetPlatInfo()
  )");
  lib->Send(sdk::MessageReport(std::string("onPause")));
  Deliver();
  EXPECT_EQ(Eval<std::string>("got.init"), "success");
  EXPECT_EQ(Eval<std::string>("got.logout"), "nil");
  EXPECT_EQ(Eval<std::string>("got.message"), "onPause");
  EXPECT_TRUE(Eval<bool>("Velmora.ChannelAgent.IsPaused()"));
  EXPECT_EQ(Eval<std::string>("Velmora.ChannelAgent.PlatCacheMessage()"), "onPause");
  EXPECT_EQ(Eval<std::string>("plat.ZoneId"), "z-3");
  EXPECT_EQ(Eval<int>("plat.FacebookShow"), 1);
  EXPECT_TRUE(Eval<bool>("plat.IsReady"));
  EXPECT_EQ(Eval<std::string>("Velmora.ChannelAgent.GetAgentId()"), "agent-0");

  // Clearing a callback with nil: the next report delivers nothing.
  Run("Velmora.ChannelAgent.SetInitCallBack(nil); got.init = nil; Velmora.ChannelAgent.Init()");
  Deliver();
  EXPECT_TRUE(Eval<bool>("got.init == nil"));
}

TEST_F(LuaChannelAgentTest, WrongArgumentsAndMissingPreconditionsRaiseLuaErrors) {
  EXPECT_THAT(Error("Velmora.ChannelAgent.Login()"), HasSubstr("no UserInfoRefreshAction is set"));
  EXPECT_TRUE(lib->Calls().empty());
  Run("Velmora.ChannelAgent.SetUserInfoRefreshAction(function(u) end)");
  EXPECT_THAT(Error("Velmora.ChannelAgent.BehaviourTrigger(3)"), HasSubstr("Velmora.BehaviourType expected"));
  Run("Velmora.ChannelAgent.BehaviourTrigger(Velmora.BehaviourType.IntToEnum(3))");
  Run("Velmora.ChannelAgent.BehaviourTriggerParam(Velmora.BehaviourType.GiftCodeUse, {'A1', 'B2'})");
  bool sawLevelUp = false, sawParam = false;
  for (const sdk::CallRecord& c : lib->Calls()) {
    if (c.Name() == "Accessor.OnBehaviourTrigger")
      sawLevelUp = Platform::Java::ValueText(c.args[0]) == "\"LevelUp\"";
    if (c.Name() == "Accessor.BehaviourTriggerParam")
      sawParam = Platform::Java::ValueText(c.args[1]) == "[A1, B2]";
  }
  EXPECT_TRUE(sawLevelUp);
  EXPECT_TRUE(sawParam);
  EXPECT_THAT(Error("Velmora.ChannelAgent.Mai(nil)"), HasSubstr("Velmora.MaiRequest expected"));
  EXPECT_THAT(Error("Velmora.ChannelAgent.GetPlatInfo().ZoneId = 'x'"), HasSubstr("ZoneId"));
  EXPECT_THAT(Error("local d = Velmora.LoginData.New(); d.Token = 'x'"), HasSubstr("Token"));
  Run("local d = Velmora.LoginData.New(); d.customKeyArray = {'a', 'b'}; text = tostring(d)");
  EXPECT_THAT(Eval<std::string>("text"), HasSubstr("customKeyArray count=2"));
  EXPECT_EQ(Eval<std::string>("Velmora.LoginData.New().AccountId"), "");
}

TEST_F(LuaChannelAgentTest, EachRecordShowsItsFieldsWithTheirAccess) {
  // Records the bridge hands out, as the scripts receive them.
  auto mai = std::make_shared<MaiData>();
  mai->SetSessionId(std::string("sess-0123456789"));
  Lua::Stack<std::shared_ptr<MaiData>>::Push(L(), mai);
  lua_setglobal(L(), "mai");
  Lua::Stack<std::shared_ptr<UserInfo>>::Push(L(), std::make_shared<UserInfo>());
  lua_setglobal(L(), "user");
  Lua::Stack<std::shared_ptr<PlatInfo>>::Push(L(), std::make_shared<PlatInfo>());
  lua_setglobal(L(), "plat");
  Run("req = Velmora.MaiRequest.New(); login = Velmora.LoginData.New()");

  struct Case {
    const char* record;
    const char* field;
    const char* value;  // written, then read back; nullptr: read-only
  };
  // clang-format off
  const Case cases[] = {
      {"user", "RoleId", "7"}, {"user", "RoleName", "'n'"}, {"user", "RoleLevel", "7"},
      {"user", "Profession", "'n'"}, {"user", "ZoneId", "7"}, {"user", "ZoneName", "'n'"},
      {"user", "Currency", "7"}, {"user", "Diamond", "7"}, {"user", "Vip", "7"}, {"user", "PartyName", "'n'"},
      {"user", "Sign", "'n'"}, {"user", "AccountId", "'n'"}, {"user", "LoginUrl", "'n'"},
      {"user", "ChargeUrl", "'n'"}, {"user", "IP", "'n'"}, {"user", "RoleCreateTime", "'n'"},
      {"req", "OrderId", "'n'"}, {"req", "ProductId", "'n'"}, {"req", "Count", "7"}, {"req", "MoneyAmount", "7"},
      {"req", "CurrencyAmount", "7"}, {"req", "ProductName", "'n'"}, {"req", "ProductDescription", "'n'"},
      {"req", "CurrencyName", "'n'"}, {"req", "Type", "Velmora.MaiType.AppStore"},
      {"mai", "SessionId", nullptr}, {"mai", "TimeStamp", nullptr}, {"mai", "Error", nullptr},
      {"mai", "UserData", nullptr}, {"mai", "Request", nullptr},
      {"login", "AccountId", nullptr}, {"login", "Token", nullptr}, {"login", "UserName", nullptr},
      {"login", "Error", nullptr}, {"login", "TimeStamp", nullptr}, {"login", "CustomArray", nullptr},
      {"login", "DynamicParams", nullptr}, {"login", "customKeyArray", "{'n'}"},
      {"login", "customValueArray", "{'n'}"},
      {"plat", "FacebookShow", nullptr}, {"plat", "MoreBuyShow", nullptr}, {"plat", "FacebookEffectShow", nullptr},
      {"plat", "EvalShow", nullptr}, {"plat", "ZoneId", nullptr}, {"plat", "IsReady", nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::string path = std::string(c.record) + "." + c.field;
    SCOPED_TRACE(path);
    if (c.value) {
      Run(path + " = " + c.value);
      // A list reads back as a list with the same entries.
      EXPECT_TRUE(
          Eval<bool>("(function(got, want) if type(want) == 'table' then return type(got) == 'table' and "
                     "#got == #want and got[1] == want[1] end return tostring(got) == tostring(want) end)(" +
                     path + ", " + c.value + ")"));
    } else {
      EXPECT_THAT(Error(path + " = nil"), HasSubstr("variable '" + std::string(c.field) + "' is read-only"));
      Run("v = " + path);
    }
  }
  EXPECT_EQ(Eval<std::string>("mai.SessionId"), "sess-0123456789");
  EXPECT_TRUE(Eval<bool>("req.Type == Velmora.MaiType.AppStore"));
}

TEST_F(LuaChannelAgentTest, AFailingScriptCallbackIsLoggedAndLaterReportsStillArrive) {
  Run(R"(
    local CA = Velmora.ChannelAgent
    got = {}
    CA.SetUserInfoRefreshAction(function(u) end)
    CA.SetLoginCallBack(function(d) error("login handler broke") end)
    CA.SetMaiCallBack(function(d) got.mai = d.SessionId end)
    CA.Login()
    CA.Mai(Velmora.MaiRequest.New())
  )");
  Deliver();
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "login handler broke"), 1u);
  EXPECT_EQ(Eval<std::string>("got.mai"), "session-1");
  for (const Engine::LogEntry& e : Engine::Console::Lines())
    EXPECT_EQ(e.text.find("tok-full-secret"), std::string::npos) << e.text;
}

}  // namespace
}  // namespace Velmora
