/*
 * Sends raw byte streams to the example game server over real TCP and checks which replies come
 * back before it closes the connection. Small helpers build frames, bare length fields and joined
 * streams; Exchange writes a stream in one go, reads to the end and returns the reply ids. A table
 * of cases then covers goodbyes and bad lengths, with further frames behind most of them to show
 * that nothing after the closing point is answered.
 */
#include <gtest/gtest.h>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "examples/game-server/GameServer.h"
#include "examples/game-server/Protocol.h"

namespace GameServer {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A client frame: int32 length (body + 2), uint16 id, body.
Bytes Frame(std::uint16_t id, Bytes body = {}) {
  Bytes out;
  const std::int32_t length = static_cast<std::int32_t>(body.size() + 2);
  // Low byte first: a one-byte body gives length 3, sent as 3 0 0 0, followed by the two id bytes
  // and the body.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  out.push_back(static_cast<std::uint8_t>(id));
  out.push_back(static_cast<std::uint8_t>(id >> 8));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A length field with nothing behind it.
Bytes Length(std::int32_t length) {
  Bytes out(4);
  std::memcpy(out.data(), &length, 4);
  return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Writes `bytes` in one write, then reads until the server closes; the ids of the server
// frames that came back, in order.
std::vector<std::uint16_t> Exchange(std::uint16_t port, const Bytes& bytes) {
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::make_address_v4("127.0.0.1"), port});
  asio::write(socket, asio::buffer(bytes));
  Bytes in;
  asio::error_code ec;
  asio::read(socket, asio::dynamic_buffer(in), ec);  // to the end of the stream
  // A clean end of stream is required, so a connection reset fails the test even if the replies
  // arrived.
  EXPECT_EQ(ec, asio::error::eof) << ec.message();
  std::vector<std::uint16_t> ids;
  std::size_t at = 0;
  while (in.size() - at >= 8) {
    std::int32_t length;
    std::memcpy(&length, in.data() + at, 4);
    std::uint16_t id;
    std::memcpy(&id, in.data() + at + 4, 2);
    ids.push_back(id);
    // The length does not count its own 4 bytes, so a frame of length 6 moves on by 10.
    at += 4 + static_cast<std::size_t>(length);
  }
  EXPECT_EQ(at, in.size()) << "a cut server frame";
  return ids;
}

TEST(ExampleGameServer, AnswersTheFramesBeforeAByeOrABadLengthThenCloses) {
  Server server([](const std::string&) {});
  // Port 0 lets the system pick a free port, which Port() then reports.
  ASSERT_TRUE(server.Start(0));
  // With a bound of 64, the 65 used below is the smallest length that is too long.
  server.SetMaxFrameLength(64);
  const Bytes login = Frame(kLogin, {3, 0, 0, 0, 'a', 'b', 'c', 1, 0, 0, 0});
  struct Case {
    const char* name;
    Bytes sent;
    std::vector<std::uint16_t> replies;
  };
  // A length includes the 2-byte id, so 0 and 1 are both too small to be a frame.
  const Case cases[] = {
      {"frames then a bad length",
       Join({Frame(kEcho, {7}), login, Length(1), Frame(kEcho)}),
       {kEcho, kLoginReply}},
      {"a length over the bound",
       Join({Frame(kHeartbeat, {1, 0, 0, 0}), Length(65), Frame(kEcho)}),
       {kHeartbeatReply}},
      {"a bad length first", Join({Length(0), Frame(kEcho)}), {}},
      {"frames after a bye",
       Join({Frame(kEcho), Frame(kBye), Frame(kEcho), Frame(kStats)}),
       {kEcho, kByeReply}},
      {"a bye alone", Frame(kBye), {kByeReply}},
  };
  // All cases use the same server over new connections, so closing one client must not stop it
  // from serving the next.
  for (const Case& c : cases) {
    EXPECT_EQ(Exchange(server.Port(), c.sent), c.replies) << c.name;
  }
  server.Stop();
}

}  // namespace
}  // namespace GameServer
