// The framework TCP client over loopback against a raw peer: framing both ways, the
// receive buffer under real reads, and the disconnect paths.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "engine/core/Debug.h"
#include "framework/logging/LogSystem.h"
#include "framework/schedule/Scheduler.h"
#include "shell/net/NetClient.h"

namespace {

using nettest::Bytes;
using nettest::RawPeer;

// Each test gets a reset world, a started scheduler and a new client whose two events feed the
// counters below. Socket work that completes later reaches those counters while frames are being
// stepped, so a test pumps until its condition holds, and calls Settle where it must show that
// nothing more happens.
class NetClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Velmora::Scheduler::Start();
    console = std::make_shared<Velmora::LogConsole>();
    Velmora::LogSystem::AddAppender(console);
    Engine::Console::Clear();
    client = std::make_unique<Velmora::NetClient>();
    client->DisconnectEvent().Add([this] { ++disconnects; });
    client->ReceiveEvent().Add([this](const Bytes& m) {
      onMain = onMain && Engine::World::IsMainThread();
      received.push_back(m);
    });
  }
  void TearDown() override {
    client.reset();
    Velmora::LogSystem::RemoveAppender(console);
    Engine::World::Reset();
  }
  void Connect(RawPeer& peer) {
    int result = -1;
    client->Connect("127.0.0.1", peer.Port(), [&](bool ok) { result = ok ? 1 : 0; });
    // Accept steps frames while it waits, so the connect callback may already have run when the
    // pump below starts; -1 in result means no answer yet, which keeps a refusal (0) apart from
    // still waiting.
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(nettest::PumpUntil([&] { return result != -1; }));
    ASSERT_EQ(result, 1);
    ASSERT_TRUE(client->IsConnected());
  }
  // Five frames with 2 ms of real time after each, for checks that something did not happen and so
  // leave no condition to wait for.
  static void Settle() {
    for (int i = 0; i < 5; ++i) {
      Engine::World::Step(1.0f / 30.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  std::shared_ptr<Velmora::LogConsole> console;
  std::unique_ptr<Velmora::NetClient> client;
  std::vector<Bytes> received;
  int disconnects = 0;
  bool onMain = true;
};

TEST_F(NetClientTest, MessagesGoOutWholeInOrderWithTheirCallbacksOnTheMainThread) {
  RawPeer peer;
  Connect(peer);
  std::vector<int> sent;
  bool callbacksOnMain = true;
  for (int i = 0; i < 3; ++i) {
    const Bytes payload(static_cast<std::size_t>(i + 1), static_cast<std::uint8_t>('a' + i));
    // i is copied because the callback may run after the loop has moved on.
    client->SendMsg(payload, [&, i] {
      callbacksOnMain = callbacksOnMain && Engine::World::IsMainThread();
      sent.push_back(i);
    });
  }
  // The payloads are a, bb and ccc, each behind a four-byte little-endian length: 5 + 6 + 7 = 18
  // bytes.
  EXPECT_EQ(peer.Read(18), (Bytes{1, 0, 0, 0, 'a', 2, 0, 0, 0, 'b', 'b', 3, 0, 0, 0, 'c', 'c', 'c'}));
  ASSERT_TRUE(nettest::PumpUntil([&] { return sent.size() == 3; }));
  EXPECT_EQ(sent, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(callbacksOnMain);
}

TEST_F(NetClientTest, FramesAreCutAcrossReadsAndAFailingCallbackDoesNotStopTheRest) {
  RawPeer peer;
  Connect(peer);
  client->StartReceive();
  const Bytes first = nettest::LengthFrame({7, 8, 9});
  peer.Send(Bytes(first.begin(), first.begin() + 2));  // the length itself split
  Settle();
  EXPECT_TRUE(received.empty());
  // The remaining five bytes of the first frame, 0 0 7 8 9, followed by an empty frame's four zero
  // bytes. A zero length counts as a message, so two deliveries are expected.
  Bytes rest(first.begin() + 2, first.end());
  const Bytes empty = nettest::LengthFrame({});
  rest.insert(rest.end(), empty.begin(), empty.end());
  peer.Send(rest);
  ASSERT_TRUE(nettest::PumpUntil([&] { return received.size() == 2; }));
  EXPECT_EQ(received[0], (Bytes{7, 8, 9}));
  EXPECT_TRUE(received[1].empty());

  // A callback that throws is logged; the frames after it are still delivered.
  auto token = client->ReceiveEvent().Add([](const Bytes& m) {
    // Only the one-byte message throws. The fixture's own handler records it as well, which is why
    // the count goes from 2 to 4 and the two-byte message sits at index 3.
    if (m.size() == 1) throw std::runtime_error("handler broke");
  });
  Bytes two = nettest::LengthFrame({1});
  const Bytes b = nettest::LengthFrame({2, 2});
  two.insert(two.end(), b.begin(), b.end());
  peer.Send(two);
  ASSERT_TRUE(nettest::PumpUntil([&] { return received.size() == 4; }));
  EXPECT_EQ(received[3], (Bytes{2, 2}));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "handler broke"), 1u);
  client->ReceiveEvent().Remove(token);
  EXPECT_TRUE(onMain);
  EXPECT_EQ(disconnects, 0);
}

TEST_F(NetClientTest, ALargeFrameInSmallPiecesGrowsTheBufferFewTimes) {
  RawPeer peer;
  Connect(peer);
  client->StartReceive();
  // 256 KiB of payload plus the four length bytes is 262148 bytes, which goes out as 64 pieces of
  // 4096 and a last one of 4.
  const Bytes frame = nettest::LengthFrame(Bytes(256 * 1024, 5));
  // A set keeps each capacity once, so its size tells how many different sizes the buffer was seen
  // at, however often it is sampled.
  std::set<std::size_t> capacities;
  for (std::size_t at = 0; at < frame.size(); at += 4096) {
    peer.Send(Bytes(frame.begin() + static_cast<std::ptrdiff_t>(at),
                    frame.begin() + static_cast<std::ptrdiff_t>(std::min(frame.size(), at + 4096))));
    Engine::World::Step(1.0f / 30.0f);
    capacities.insert(client->Buffer().Capacity());
  }
  ASSERT_TRUE(nettest::PumpUntil([&] {
    capacities.insert(client->Buffer().Capacity());
    return received.size() == 1;
  }));
  EXPECT_EQ(received[0].size(), 256u * 1024u);
  EXPECT_LE(capacities.size(), 4u);  // not one growth per piece
  EXPECT_GE(client->Buffer().Capacity(), frame.size());
}

TEST_F(NetClientTest, LengthOverTheBoundDisconnectsOnceWithOneLine) {
  // 1025 is one past the bound. Adding the four header bytes to the other two in 32 bits wraps to
  // 3 and 0, so a bound checked on that sum would let them pass.
  for (std::uint32_t length : {1025u, 0xFFFFFFFFu, 0xFFFFFFFCu}) {
    SCOPED_TRACE(length);
    client = std::make_unique<Velmora::NetClient>();
    disconnects = 0;
    received.clear();
    Engine::Console::Clear();
    client->DisconnectEvent().Add([this] { ++disconnects; });
    client->ReceiveEvent().Add([this](const Bytes& m) { received.push_back(m); });
    client->SetMaxFrameLength(1024);
    RawPeer peer;
    Connect(peer);
    client->StartReceive();
    Bytes stream = nettest::LengthFrame({1});
    nettest::PutLE(stream, length, 4);
    // The sixteen zeros would read as four empty frames if parsing went on past the bad length,
    // and received would then hold more than the one good message.
    stream.resize(stream.size() + 16, 0);
    peer.Send(stream);
    ASSERT_TRUE(nettest::PumpUntil([&] { return disconnects == 1; }));
    // Late frames and an explicit Disconnect both get the chance to raise the event again; the
    // count has to stay at 1.
    Settle();
    client->Disconnect();
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(
        Engine::Console::Count(Engine::LogType::Error,
                               "NetClient frame length " + std::to_string(length) + " is over the bound"),
        1u);
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(peer.SeesClose());
  }
}

TEST_F(NetClientTest, PeerCloseRaisesDisconnectOnceAfterTheFramesBeforeIt) {
  RawPeer peer;
  Connect(peer);
  client->StartReceive();
  std::vector<char> order;
  client->DisconnectEvent().Add([&] { order.push_back('D'); });
  client->ReceiveEvent().Add([&](const Bytes&) { order.push_back('R'); });
  Bytes stream = nettest::LengthFrame({1});
  const Bytes second = nettest::LengthFrame({2});
  stream.insert(stream.end(), second.begin(), second.end());
  peer.Send(stream);
  // Closing straight after the send can leave the client with two whole frames and the end of the
  // stream at about the same time; both messages must come out before the disconnect.
  peer.Close();
  ASSERT_TRUE(nettest::PumpUntil([&] { return disconnects == 1; }));
  Settle();
  client->Disconnect();
  EXPECT_EQ(order, (std::vector<char>{'R', 'R', 'D'}));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, "Socket receive: "), 1u);
}

// A send or receive that cannot start (nothing is connected) disconnects within the call
// itself, with its own text, and only once; the send callback never runs.
TEST_F(NetClientTest, SendOrReceiveThatCannotStartDisconnectsWithinTheCall) {
  struct Case {
    const char* name;
    std::function<void(Velmora::NetClient&, bool&)> start;
    const char* text;
  } cases[] = {
      {"send",
       [](Velmora::NetClient& c, bool& sent) {
         c.SendMsg(Bytes{1, 2}, [&sent] { sent = true; });
       },
       "Socket send error: "},
      {"receive", [](Velmora::NetClient& c, bool&) { c.StartReceive(); }, "Socket receive: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    client = std::make_unique<Velmora::NetClient>();
    disconnects = 0;
    Engine::Console::Clear();
    client->DisconnectEvent().Add([this] { ++disconnects; });
    bool sent = false;
    c.start(*client, sent);
    // No frame has been stepped since the call, so the event cannot have come from work queued for
    // a later one.
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, c.text), 1u);
    c.start(*client, sent);  // disconnected: nothing more is raised or logged
    for (int i = 0; i < 3; ++i) Engine::World::Step(1.0f / 30.0f);
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(sent);
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning), 1u);
  }
}

// A refused connect answers through the same callback as a successful one, on the main thread, and
// logs one warning.
TEST_F(NetClientTest, RefusedConnectCallsBackFalse) {
  int result = -1;
  bool onMainThread = false;
  client->Connect("127.0.0.1", nettest::ClosedPort(), [&](bool ok) {
    onMainThread = Engine::World::IsMainThread();
    result = ok ? 1 : 0;
  });
  ASSERT_TRUE(nettest::PumpUntil([&] { return result != -1; }));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, "Socket connect: "), 1u);
  client->Disconnect();  // never connected: nothing to raise
  EXPECT_EQ(disconnects, 0);
}

}  // namespace
