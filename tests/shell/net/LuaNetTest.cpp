// The scripts talk to the example game server: they connect, build a message field
// by field, send it, and read the reply field by field in their receive handler.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "NetTestSupport.h"
#include "engine/core/GameObject.h"
#include "examples/game-server/GameServer.h"
#include "framework/schedule/Scheduler.h"
#include "shell/net/NetworkManager.h"
#include "tests/shell/lua/LuaHostFixture.h"

namespace {

using ::testing::HasSubstr;

// Runs Lua chunks against a real server in the same process and checks the results from C++. SetUp
// brings up the script host, the scheduler, the network component and then the server; TearDown
// closes the connections first and the script host last. Scripts keep their state in Lua globals,
// because later chunks and the conditions given to Until have to see it. Network results arrive
// through handlers, so a test must wait with Until before it checks them.
class LuaNetTest : public Velmora::Testing::LuaHostFixture {
 protected:
  void SetUp() override {
    LuaHostFixture::SetUp();
    Velmora::Scheduler::Start();
    Engine::GameObject::Create("Network")->AddComponent<Game::NetworkManager>();
    // Port 0 lets the system pick a free port; the test reads the real one from Port().
    ASSERT_TRUE(server_.Start(0));
  }
  void TearDown() override {
    Engine::World::Reset();  // closes the connections before the server goes
    server_.Stop();
    LuaHostFixture::TearDown();
  }
  bool Until(const std::string& condition) {
    return nettest::PumpUntil([&] { return Eval<bool>(condition); });
  }
  GameServer::Server server_{[](const std::string&) {}};
};

TEST_F(LuaNetTest, ScriptSendsAndReadsTheReplyFieldByField) {
  // The handlers store what they receive in the global got. The reads must follow the order of the
  // fields in the message, and each counted text takes its length from the ReadInt just before it.
  // The pcall turns the read after the last field into a value that can be checked later.
  Run(R"(
    net = Game.ComponentSingleton_Game_NetworkManager.Singleton()
    msg = Game.MsgHandler.getInstance()
    got = {connects = 0, disconnects = 0}
    net:setConnectHandler(function(ok, handle, id)
      got.connects = got.connects + 1
      got.ok, got.handle, got.id = ok, handle, id
    end)
    net:setDisconnectHandler(function(id) got.disconnects = got.disconnects + 1 end)
    net:setRecvHandler(function(cmd, id)
      if cmd == 0x0102 then
        got.login = {msg:ReadUChar(), msg:ReadUInt(), msg:ReadStrN(msg:ReadInt()), msg:ReadStrN(16)}
      elseif cmd == 0x0502 then
        got.stats = {msg:ReadChar(), msg:ReadShort(), msg:ReadUShort(), msg:ReadInt(), msg:ReadUInt(),
                     msg:ReadLL(), msg:ReadULL(), msg:ReadFloat(), msg:ReadDouble(),
                     msg:ReadStrN(msg:ReadInt()), msg:ReadStrN(8)}
        got.pastEnd = select(2, pcall(function() return msg:ReadChar() end))
      end
    end)
  )");
  Run("id = net:connectAsyn('127.0.0.1', " + std::to_string(server_.Port()) + ")");
  ASSERT_TRUE(Until("got.connects == 1"));
  EXPECT_TRUE(Eval<bool>("got.ok and got.handle == id and got.id == id"));

  // One handler builds both messages in turn, so each starts with its own type and WriteBegin.
  // WriteStr returns the 3 characters of the text, without its length prefix. The second message
  // has no body.
  Run(R"(
    msg:SetSendMsgType(0x0101)
    msg:WriteBegin()
    assert(msg:WriteStr("ana") == 3)
    msg:WriteUInt(3)
    assert(msg:Send(id))
    msg:SetSendMsgType(0x0501)
    msg:WriteBegin()
    assert(msg:Send(id))
  )");
  // Waiting for the second reply is enough: the login request went out first on the same
  // connection.
  ASSERT_TRUE(Until("got.stats ~= nil"));
  EXPECT_TRUE(Eval<bool>("got.login[1] == 1 and got.login[2] == 1 and got.login[3] == 'welcome, ana'"));
  // The name has 13 characters, so three zero bytes fill the 16 that were read; ReadStrN keeps
  // them.
  EXPECT_TRUE(Eval<bool>("got.login[4] == 'example-realm\\0\\0\\0'"));
  EXPECT_TRUE(Eval<bool>(
      "got.stats[1] == 251 and got.stats[2] == -2 and got.stats[3] == 65535 and got.stats[4] == -100000 "
      "and got.stats[5] == 4000000000 and got.stats[6] == -1234567890123 and got.stats[7] == 7 "
      "and got.stats[8] == 1.5 and got.stats[9] == 2.25 and got.stats[10] == 'stats' "
      "and got.stats[11] == 'hp\\0\\0\\0\\0\\0\\0'"));
  EXPECT_THAT(Eval<std::string>("tostring(got.pastEnd)"), HasSubstr("read past the end of the message body"));

  Run("net:disconnect(id)");
  ASSERT_TRUE(Until("got.disconnects == 1"));
}

TEST_F(LuaNetTest, ArgumentFormsAndRefusals) {
  EXPECT_THAT(Error("Game.MsgHandler.getInstance(1)"),
              HasSubstr("no overload for method takes '1' arguments"));
  Run("net = Game.ComponentSingleton_Game_NetworkManager.Singleton()");
  EXPECT_THAT(Error("net:connectAsyn('127.0.0.1')"),
              HasSubstr("invalid arguments to method: Game.NetworkManager.connectAsyn"));
  // No connection has this id, so send returns false and raises no script error.
  EXPECT_FALSE(Eval<bool>("net:send(12345, 1, 'abc', 3)"));
  Run("net.m_recvCfgList = {[10] = 2, [50] = 5}; net.keys = {10, 50}");
  EXPECT_TRUE(Eval<bool>("net.m_recvCfgList[10] == 2 and net.keys[2] == 50"));
  EXPECT_THAT(Error("Game.MsgHandler.getInstance():ReadStrN(-1)"), HasSubstr("negative length"));
  Run("m = Game.MsgHandler.getInstance(); m:SetSendMsgType(7); m:WriteBegin()");
  // Five characters do not fit a width of 4. No field has been written yet, so the log names field
  // 1.
  EXPECT_FALSE(Eval<bool>("m:WriteStrN('abcde', 4)"));
  EXPECT_EQ(
      Engine::Console::Count(Engine::LogType::Error,
                             "LL_ERROR: MsgHandler::WriteStrN length error:msg_type[7] error_field[1] 1"),
      1u);
}

}  // namespace
