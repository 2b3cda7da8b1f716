// The game's server connections over real loopback sockets, against a raw peer the
// test drives byte by byte or against the example game server.
#include <gtest/gtest.h>

#include <asio/post.hpp>
#include <climits>
#include <latch>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "examples/game-server/GameServer.h"
#include "examples/game-server/Protocol.h"
#include "framework/schedule/Scheduler.h"
#include "shell/net/MsgHandler.h"
#include "shell/net/NetIo.h"
#include "shell/net/NetworkManager.h"

namespace {

using nettest::Bytes;
using nettest::RawPeer;

// Keeps the socket thread busy from construction until Release(), so whatever a
// connection asks of it (resolving, connecting) waits: a test can act while a connect
// has certainly not finished, however the threads are scheduled.
class SocketThreadHold {
 public:
  SocketThreadHold() {
    auto started = std::make_shared<std::latch>(1);
    // The handler keeps both latches alive through its own shared pointers, so it stays valid even
    // if this object is destroyed while the socket thread is still waking up.
    asio::post(Game::NetIo::Context(), [started, release = release_] {
      started->count_down();
      release->wait();
    });
    // On return the socket thread is inside the handler; work posted from now on has to wait for
    // Release().
    started->wait();
  }
  // Also covers a test that leaves early through a failed ASSERT, which would otherwise leave the
  // socket thread blocked for the tests after it.
  ~SocketThreadHold() { Release(); }
  void Release() {
    // The flag is needed because a latch may not be counted down below zero, and the destructor
    // calls this again after an explicit Release(). It is a plain bool, so call this from the
    // test's thread only.
    if (!released_) release_->count_down();
    released_ = true;
  }

 private:
  std::shared_ptr<std::latch> release_ = std::make_shared<std::latch>(1);
  bool released_ = false;
};

// One handler call as the test saw it. For 'D' the id is stored in handle too and ok stays false;
// for 'R' handle stays 0.
struct Event {
  char kind;  // 'C' connect, 'D' disconnect, 'R' receive
  bool ok = false;
  std::uint32_t handle = 0;
  std::uint32_t id = 0;
  std::uint16_t msg = 0;
  Bytes body;
};

// Records the manager's callbacks in one list, so tests can check order and number together. The
// handlers run while frames are stepped on the test's thread, which is why events needs no lock.
class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    // Comes after the reset, so the scheduler belongs to the fresh world.
    Velmora::Scheduler::Start();
    Engine::Console::Clear();
    go = Engine::GameObject::Create("Network");
    mgr = go->AddComponent<Game::NetworkManager>();
    mgr->setConnectHandler([this](bool ok, std::uint32_t handle, std::uint32_t id) {
      events.push_back({'C', ok, handle, id, 0, {}});
    });
    mgr->setDisconnectHandler([this](std::uint32_t id) { events.push_back({'D', false, id, id, 0, {}}); });
    mgr->setRecvHandler([this](std::uint16_t msg, std::uint32_t id) {
      auto& reader = Game::MsgHandler::getInstance()->CurrentReader();
      // Takes all the remaining bytes, so the recorded body is complete, but a later hook finds
      // this reader at its end.
      const std::string rest = reader->ReadBytes(reader->Remaining());
      events.push_back({'R', true, 0, id, msg, Bytes(rest.begin(), rest.end())});
      // Runs after the event is stored, so a hook can find its own message in events.back().
      if (onRecv) onRecv(msg, id);
    });
  }
  // Destroys the manager while the events list that its handlers write to still exists.
  void TearDown() override { Engine::World::Reset(); }

  std::size_t Count(char kind, std::uint32_t id) const {
    std::size_t n = 0;
    for (const Event& e : events) n += (e.kind == kind && e.id == id) ? 1 : 0;
    return n;
  }
  // Connects to `peer` and steps frames until the connect handler has run.
  std::uint32_t ConnectTo(RawPeer& peer) {
    const std::uint32_t id = mgr->connectAsyn("127.0.0.1", peer.Port(), 3000);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns an id.
    EXPECT_TRUE(peer.Accept());
    // The id is known at once, but the connect is reported in a later frame, so frames have to be
    // stepped here.
    EXPECT_TRUE(nettest::PumpUntil([&] { return Count('C', id) == 1; }));
    return id;
  }
  // A few more frames, so a late duplicate event would show.
  static void Settle() {
    for (int i = 0; i < 5; ++i) {
      Engine::World::Step(1.0f / 30.0f);
      // Gives the socket thread real time between frames; stepping alone could finish before it
      // has run.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  Engine::GameObject* go = nullptr;
  Game::NetworkManager* mgr = nullptr;
  std::vector<Event> events;
  // Optional hook for a test. It runs inside the manager's delivery, so it can disconnect, connect
  // or destroy in the middle of it.
  std::function<void(std::uint16_t, std::uint32_t)> onRecv;
};

TEST_F(ConnectionTest, SendWhileConnectingIsRefusedThenTheFrameGoesOutWhole) {
  RawPeer peer;
  SocketThreadHold hold;  // the connect cannot finish before the first send
  const std::uint32_t id = mgr->connectAsyn("127.0.0.1", peer.Port(), 3000);
  Game::MsgHandler* h = Game::MsgHandler::getInstance();
  // The two bytes differ so that their order shows on the wire: 0x0102 goes out as 02 01.
  h->SetSendMsgType(0x0102);
  h->WriteBegin();
  h->WriteInt(1);
  h->WriteStr("abc");
  // A refused send leaves the written message in the handler. The second Send below puts out the
  // same frame without writing it again.
  EXPECT_FALSE(h->Send(id));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "client.connected----->>false"), 1u);

  hold.Release();
  ASSERT_TRUE(peer.Accept());
  ASSERT_TRUE(nettest::PumpUntil([&] { return Count('C', id) == 1; }));
  EXPECT_TRUE(events[0].ok);
  EXPECT_EQ(events[0].handle, id);
  EXPECT_TRUE(h->Send(id));
  // The length is 13 = 2 for the type, 4 for the int, 4 for the string length and 3 for "abc". It
  // does not count its own 4 bytes, so 17 bytes arrive in all.
  EXPECT_EQ(peer.Read(17), (Bytes{0x0D, 0, 0, 0, 0x02, 0x01, 1, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c'}));

  // Unknown ids and lengths outside the data.
  EXPECT_FALSE(h->Send(id + 1));
  // An unknown id is ignored, and the live connection still works below.
  mgr->disconnect(id + 1);
  const Bytes data = {1, 2, 3};
  // The last argument is the number of bytes to send and has to fit the data: -1 and 4 are refused
  // for three bytes, 3 is taken.
  EXPECT_FALSE(mgr->send(id, 9, data, -1));
  EXPECT_FALSE(mgr->send(id, 9, data, 4));
  EXPECT_TRUE(mgr->send(id, 9, data, 3));
  // Length 5 = 2 for the type + 3 data bytes. Any bytes leaked by the refused sends would come
  // first and spoil this match.
  EXPECT_EQ(peer.Read(9), (Bytes{5, 0, 0, 0, 9, 0, 1, 2, 3}));
}

TEST_F(ConnectionTest, FrameSplitAtEveryByteOffsetArrivesOnce) {
  RawPeer peer;
  const std::uint32_t id = ConnectTo(peer);
  auto client = mgr->FindClient(id);
  const Bytes body = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  const Bytes frame = nettest::ServerFrame(0x0201, body);
  // Runs from 1 to size - 1, so neither part is empty. One connection serves all rounds: before
  // round n, n - 1 frames have arrived, and leftovers of a round would upset the next.
  for (std::size_t split = 1; split < frame.size(); ++split) {
    SCOPED_TRACE(split);
    peer.Send(Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(split)));
    // Waits without stepping frames until the first part is buffered. Otherwise the check below
    // could pass just because nothing had arrived yet.
    ASSERT_TRUE(nettest::WaitUntil([&] { return client->RemainingBytes() == split; }));
    Engine::World::Step(1.0f / 30.0f);
    EXPECT_EQ(Count('R', id), split - 1);  // nothing from half a frame
    peer.Send(Bytes(frame.begin() + static_cast<std::ptrdiff_t>(split), frame.end()));
    ASSERT_TRUE(nettest::PumpUntil([&] { return Count('R', id) == split; }));
    EXPECT_EQ(events.back().msg, 0x0201);
    EXPECT_EQ(events.back().body, body);
  }
}

TEST_F(ConnectionTest, HundredCoalescedFramesArriveInOrder) {
  RawPeer peer;
  const std::uint32_t id = ConnectTo(peer);
  Bytes burst;
  for (int i = 0; i < 100; ++i) {
    Bytes body;
    // The index is in the body and in the message type, so a swap or a mix-up of two frames shows
    // in either.
    nettest::PutLE(body, static_cast<std::uint64_t>(i), 2);
    const Bytes f = nettest::ServerFrame(static_cast<std::uint16_t>(0x300 + i), body);
    burst.insert(burst.end(), f.begin(), f.end());
  }
  // All hundred frames go out in one write, so the client has to find the boundaries itself.
  peer.Send(burst);
  ASSERT_TRUE(nettest::PumpUntil([&] { return Count('R', id) == 100; }));
  for (int i = 0; i < 100; ++i) {
    // Offset by one because events[0] is the connect.
    const Event& e = events[static_cast<std::size_t>(i) + 1];
    EXPECT_EQ(e.msg, 0x300 + i);
    // The body is the index in two bytes, low byte first; it stays below 256, so the second byte
    // is 0.
    EXPECT_EQ(e.body, (Bytes{static_cast<std::uint8_t>(i), 0}));
  }
}

TEST_F(ConnectionTest, HostileLengthCloses_OneLine_OneDisconnect) {
  // A small limit makes 65 the first length that is too long. The cases also cover a negative
  // length, lengths that are too short, and the largest 32-bit value.
  mgr->SetMaxFrameLength(64);
  for (std::int64_t length : {std::int64_t{-1}, std::int64_t{0}, std::int64_t{1}, std::int64_t{2},
                              std::int64_t{3}, std::int64_t{65}, std::int64_t{INT32_MAX}}) {
    SCOPED_TRACE(length);
    events.clear();
    Engine::Console::Clear();
    RawPeer peer;
    const std::uint32_t id = ConnectTo(peer);
    Bytes stream = nettest::ServerFrame(0x0001, {42});
    // The cast keeps the bit pattern, so -1 goes out as four FF bytes and is read back as -1 in
    // the log line.
    nettest::PutLE(stream, static_cast<std::uint64_t>(length), 4);
    // Eight more bytes follow the bad length, so the client has data at hand that it must not
    // treat as a frame.
    stream.resize(stream.size() + 8, 0);
    peer.Send(stream);
    ASSERT_TRUE(nettest::PumpUntil([&] { return Count('D', id) == 1; }));
    // Extra frames, so that a second disconnect or a second log line would have time to show.
    Settle();
    // Connect, the good frame, disconnect.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].kind, 'R');  // the good frame before it still arrives, first
    EXPECT_EQ(events[2].kind, 'D');
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "SocketClient frame length error: length[" +
                                                                 std::to_string(length) + "]"),
              1u);
    // Counts all error lines, so the close that follows the bad length may not log one of its own.
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(peer.SeesClose());
    EXPECT_EQ(mgr->SocketCount(), 0u);
  }
}

TEST_F(ConnectionTest, PeerCloseMidFrameDeliversWholeFramesFirst) {
  // One message per frame, so the close arrives while frames still wait.
  mgr->m_recvCfgList.Set(1000, 1);
  // The thresholds are listed here apart from their limits in m_recvCfgList; both have to be set.
  // Fewer than 1000 queued messages now means one delivery per frame.
  mgr->keys = {1000};
  RawPeer peer;
  const std::uint32_t id = ConnectTo(peer);
  Bytes stream;
  for (std::uint8_t i = 0; i < 5; ++i) {
    const Bytes f = nettest::ServerFrame(0x0100, {i});
    stream.insert(stream.end(), f.begin(), f.end());
  }
  const Bytes partial = nettest::ServerFrame(0x0101, {1, 2, 3, 4});
  // Six bytes of the last frame: it has begun but can never be completed.
  stream.insert(stream.end(), partial.begin(), partial.begin() + 6);
  peer.Send(stream);
  peer.Close();
  // No frames are stepped here, so the close is known while the messages are still queued. The
  // manager must keep the client until they are delivered.
  ASSERT_TRUE(nettest::WaitUntil([&] { return mgr->FindClient(id)->closed(); }));
  ASSERT_TRUE(nettest::PumpUntil([&] { return Count('D', id) == 1; }));
  Settle();
  // One connect, five whole frames and one disconnect; the partial frame leaves no event.
  ASSERT_EQ(events.size(), 7u);
  for (std::uint8_t i = 0; i < 5; ++i) EXPECT_EQ(events[1 + i].body, (Bytes{i}));
  EXPECT_EQ(events[6].kind, 'D');
}

TEST_F(ConnectionTest, ConnectFailuresReportConnectFalseThenDisconnect) {
  // Two different failures: a port where nobody listens, and a name that cannot be resolved, as
  // .invalid is reserved for that.
  for (const std::string host : {"127.0.0.1", "no-such-host.invalid"}) {
    SCOPED_TRACE(host);
    events.clear();
    Engine::Console::Clear();
    const std::uint32_t id = mgr->connectAsyn(host, nettest::ClosedPort(), 3000);
    ASSERT_TRUE(nettest::PumpUntil([&] { return Count('D', id) == 1; }));
    Settle();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, 'C');
    EXPECT_FALSE(events[0].ok);
    // A failed connect still reports the id that connectAsyn returned, so the caller can match it
    // up.
    EXPECT_EQ(events[0].handle, id);
    EXPECT_EQ(events[0].id, id);
    EXPECT_EQ(events[1].kind, 'D');
    // The text is checked for the refused connect only; the count after it holds for both cases.
    if (host == "127.0.0.1") {
      EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "OnConnect--->>>"), 1u);
    }
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 1u);
    EXPECT_EQ(mgr->SocketCount(), 0u);
  }
}

TEST_F(ConnectionTest, ScriptDisconnectDropsTheQueueAndReportsOnce) {
  RawPeer peer;
  const std::uint32_t id = ConnectTo(peer);
  for (std::uint8_t i = 0; i < 3; ++i) peer.Send(nettest::ServerFrame(0x0100, {i}));
  auto client = mgr->FindClient(id);
  // Waits without stepping, so all three messages are queued and none is delivered when the
  // disconnect comes.
  ASSERT_TRUE(nettest::WaitUntil([&] { return client->QueuedCount() == 3; }));
  mgr->disconnect(id);
  // The second call finds the connection already closing and must not produce a second event.
  mgr->disconnect(id);
  EXPECT_EQ(mgr->SocketCount(), 1u);  // until the next frame's event handling
  Settle();
  // Unlike a close by the peer, a disconnect from this side throws queued messages away.
  EXPECT_EQ(Count('R', id), 0u);
  EXPECT_EQ(Count('D', id), 1u);
  EXPECT_EQ(mgr->SocketCount(), 0u);
  EXPECT_TRUE(peer.SeesClose());
}

TEST_F(ConnectionTest, PacingTable) {
  mgr->m_recvCfgList.Set(10, 2);
  mgr->m_recvCfgList.Set(50, 5);
  mgr->keys = {10, 50};
  struct Case {
    std::size_t queued;
    int limit;
  };
  // The limit belongs to the first key greater than the queue length: 7 is below 10 and gives 2,
  // 30 is below 50 and gives 5. A length equal to a key moves on, so 10 gives 5 and 50 gives -1,
  // which means no limit.
  for (const Case& c : {Case{7, 2}, Case{30, 5}, Case{60, -1}, Case{10, 5}, Case{50, -1}}) {
    EXPECT_EQ(mgr->PacingLimit(c.queued), c.limit) << c.queued;
  }

  RawPeer peer;
  const std::uint32_t id = ConnectTo(peer);
  Bytes burst;
  for (std::uint8_t i = 0; i < 7; ++i) {
    const Bytes f = nettest::ServerFrame(0x0100, {i});
    burst.insert(burst.end(), f.begin(), f.end());
  }
  peer.Send(burst);
  // All seven must be queued before the frame, because the limit depends on the queue length.
  ASSERT_TRUE(nettest::WaitUntil([&] { return mgr->FindClient(id)->QueuedCount() == 7; }));
  Engine::World::Step(1.0f / 30.0f);
  EXPECT_EQ(Count('R', id), 2u);

  // A limit of 0 delivers nothing.
  mgr->m_recvCfgList.Set(10, 0);
  // Five messages are left, still below 10, so the changed limit of 0 applies at once.
  Engine::World::Step(1.0f / 30.0f);
  EXPECT_EQ(Count('R', id), 2u);

  mgr->LogState();
  EXPECT_EQ(Engine::Console::Count(
                Engine::LogType::Error,
                "NetworkMgr State=cfgListCout=2,keysCount=2,socketLen=1,socketListLen=1,ceLen=0"),
            1u);
}

TEST_F(ConnectionTest, IdsAreUniqueAndOpaque) {
  std::set<std::uint32_t> seen;
  std::uint32_t last = Game::SocketClient::NextNetId();
  int sequential = 0;
  for (int i = 0; i < 100000; ++i) {
    const std::uint32_t id = Game::SocketClient::NextNetId();
    EXPECT_NE(id, 0u);
    // Counts ids that are exactly one more than the previous one; a plain counter would score on
    // each round.
    sequential += (id == last + 1) ? 1 : 0;
    last = id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 100000u);
  EXPECT_EQ(sequential, 0);
}

TEST_F(ConnectionTest, HandlersMayReshapeTheListsAndNothingRunsAfterDestroy) {
  RawPeer a, b;
  const std::uint32_t idA = ConnectTo(a);
  const std::uint32_t idB = ConnectTo(b);
  std::uint32_t opened = 0;
  onRecv = [&](std::uint16_t msg, std::uint32_t id) {
    // Within one delivery this drops the connection being served, drops another and opens a third,
    // so the manager's lists change while it is walking them.
    if (msg == 1 && id == idA) {
      mgr->disconnect(idA);
      mgr->disconnect(idB);
      opened = mgr->connectAsyn("127.0.0.1", nettest::ClosedPort(), 3000);
    }
  };
  a.Send(nettest::ServerFrame(1, {}));
  ASSERT_TRUE(nettest::PumpUntil([&] { return Count('D', idA) == 1 && Count('D', idB) == 1; }));
  // The new connection goes to a closed port and ends in its own disconnect, which shows that it
  // was handled although it was opened from inside a handler.
  ASSERT_TRUE(nettest::PumpUntil([&] { return Count('D', opened) == 1; }));

  // A handler that destroys the manager: no handler runs afterwards.
  RawPeer c, d;
  const std::uint32_t idC = ConnectTo(c);
  const std::uint32_t idD = ConnectTo(d);
  // Destroys the manager's object from inside the manager's own delivery.
  onRecv = [&](std::uint16_t, std::uint32_t) { Engine::Object::DestroyImmediate(go); };
  d.Send(nettest::ServerFrame(2, {}));
  c.Send(nettest::ServerFrame(2, {}));
  // Both messages are waiting before the next frame, so a second delivery would happen if the
  // destroy did not stop it.
  ASSERT_TRUE(nettest::WaitUntil(
      [&] { return mgr->FindClient(idC)->QueuedCount() == 1 && mgr->FindClient(idD)->QueuedCount() == 1; }));
  const std::size_t before = events.size();
  Settle();
  // One more event in all: neither the other message nor a disconnect for either connection is
  // reported.
  EXPECT_EQ(events.size(), before + 1);  // the first delivery only
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Log, "~NetworkManager was destroy"), 1u);
  EXPECT_FALSE(Game::NetworkManager::IsExisted());
  EXPECT_TRUE(c.SeesClose());
  EXPECT_TRUE(d.SeesClose());
}

TEST_F(ConnectionTest, TalksToTheExampleServer) {
  GameServer::Server server([](const std::string&) {});
  // Port 0 lets the system pick a free port, which Port() then returns.
  ASSERT_TRUE(server.Start(0));
  const std::uint32_t id = mgr->connectAsyn("127.0.0.1", server.Port(), 3000);
  ASSERT_TRUE(nettest::PumpUntil([&] { return Count('C', id) == 1; }));
  Game::MsgHandler* h = Game::MsgHandler::getInstance();

  struct Got {
    std::vector<std::string> fields;
  } got;
  onRecv = [&](std::uint16_t msg, std::uint32_t) {
    auto& reader = h->CurrentReader();
    // The fixture already took the bytes; re-read them through a fresh reader.
    (void)reader;
    // A copy, so the new reader has bytes of its own to work on and the recorded event stays as it
    // was.
    const Bytes body = events.back().body;
    h->SetRecvMsg(msg, std::make_shared<Game::ByteReader>(body));
    if (msg == GameServer::kLoginReply) {
      got.fields.push_back(std::to_string(h->ReadUChar()));
      got.fields.push_back(std::to_string(h->ReadUInt()));
      // Two string layouts follow: one with its length in front, read as n and then n bytes, and
      // one that fills a fixed 16 bytes.
      const std::int32_t n = h->ReadInt();
      got.fields.push_back(h->ReadStrN(n));
      got.fields.push_back(h->ReadStrN(16));
    } else if (msg == GameServer::kStatsReply) {
      // The reads must follow the layout of the message exactly, as one wrong width would shift
      // all the fields after it.
      got.fields.push_back(std::to_string(h->ReadChar()));
      got.fields.push_back(std::to_string(h->ReadShort()));
      got.fields.push_back(std::to_string(h->ReadUShort()));
      got.fields.push_back(std::to_string(h->ReadInt()));
      got.fields.push_back(std::to_string(h->ReadUInt()));
      got.fields.push_back(std::to_string(static_cast<long long>(h->ReadLL())));
      got.fields.push_back(std::to_string(static_cast<int>(h->ReadULL())));
      got.fields.push_back(std::to_string(h->ReadFloat()));
      got.fields.push_back(std::to_string(h->ReadDouble()));
      got.fields.push_back(h->ReadStrN(h->ReadInt()));
      got.fields.push_back(h->ReadStrN(8));
      // The body must be used up by now: reading past the end throws and does not return zero.
      EXPECT_THROW(h->ReadChar(), Game::MsgReadError);
    }
  };

  h->SetSendMsgType(GameServer::kLogin);
  h->WriteBegin();
  h->WriteStr("ana");
  h->WriteUInt(3);
  ASSERT_TRUE(h->Send(id));
  h->SetSendMsgType(GameServer::kStats);
  h->WriteBegin();
  ASSERT_TRUE(h->Send(id));
  ASSERT_TRUE(nettest::PumpUntil([&] { return Count('R', id) == 2; }));
  // The fields of both replies in the order they arrive, login first. Fixed-width strings keep
  // their padding: 13 letters and 3 zero bytes make 16, and "hp" with 6 makes 8. The explicit
  // lengths are needed because std::string would otherwise stop at the first zero.
  const std::vector<std::string> expected = {"1",
                                             "1",
                                             "welcome, ana",
                                             std::string("example-realm\0\0\0", 16),
                                             "251",
                                             "-2",
                                             "65535",
                                             "-100000",
                                             "4000000000",
                                             "-1234567890123",
                                             "7",
                                             "1.500000",
                                             "2.250000",
                                             "stats",
                                             std::string("hp\0\0\0\0\0\0", 8)};
  EXPECT_EQ(got.fields, expected);

  h->SetSendMsgType(GameServer::kBye);
  h->WriteBegin();
  ASSERT_TRUE(h->Send(id));
  ASSERT_TRUE(nettest::PumpUntil([&] { return Count('D', id) == 1; }));
  Settle();
  // The reply to the goodbye comes before the disconnect, so it is the last event but one.
  EXPECT_EQ(events[events.size() - 2].msg, GameServer::kByeReply);
  EXPECT_EQ(Count('D', id), 1u);
  // Login, stats and goodbye: one frame for each Send.
  EXPECT_EQ(server.FramesReceived(), 3u);
}

}  // namespace
