// The two frame cutters without sockets: the server-frame cutter of the game's
// connections and the framework client's receive buffer.
#include <gtest/gtest.h>

#include <vector>

#include "NetTestSupport.h"
#include "shell/net/FrameCutter.h"
#include "shell/net/ReceiveBuffer.h"

namespace {

using nettest::Bytes;

// Feeds hand-built byte streams to FrameCutter and sets ReceiveBuffer's offsets directly, then
// checks what comes out and how much memory is held. Sink returns a callback that moves each cut
// frame into the vector. The callback keeps a pointer to its Collect, so that object must outlive
// it and stay in place. A delivered frame starts with its four type bytes; the length in front is
// stripped.
struct Collect {
  std::vector<Bytes> frames;
  Game::FrameCutter::FrameSink Sink() {
    return [this](Bytes&& f) { frames.push_back(std::move(f)); };
  }
};

TEST(FrameCutterTest, HostileLengthsAreRefusedWithoutAllocating) {
  const std::int64_t bound = 1024;
  for (std::int64_t length : {std::int64_t{-1}, std::int64_t{0}, std::int64_t{1}, std::int64_t{2},
                              std::int64_t{3}, std::int64_t{INT32_MIN}, bound + 1, std::int64_t{INT32_MAX}}) {
    SCOPED_TRACE(length);
    Game::FrameCutter cutter(static_cast<std::int32_t>(bound));
    Collect got;
    Bytes stream = nettest::ServerFrame(5, {1, 2});  // a good frame first
    // The cast keeps the low four bytes, so -1 goes out as FF FF FF FF. The filler below makes
    // lengths 1 to 3 fail for their value, too short for the type, and not for missing data.
    nettest::PutLE(stream, static_cast<std::uint64_t>(length), 4);
    stream.resize(stream.size() + 16, 0xAA);
    const Game::CutResult r = cutter.Feed(stream.data(), stream.size(), got.Sink());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.length, length);
    ASSERT_EQ(got.frames.size(), 1u);
    EXPECT_EQ(got.frames[0], (Bytes{5, 0, 0, 0, 1, 2}));
    EXPECT_LT(cutter.Capacity(), 1024u);
    // The stream stays dead: later bytes are not read as frames.
    const Bytes more = nettest::ServerFrame(6, {});
    EXPECT_FALSE(cutter.Feed(more.data(), more.size(), got.Sink()).ok());
    EXPECT_EQ(got.frames.size(), 1u);
  }
}

TEST(FrameCutterTest, LengthAtTheBoundAndEmptyBodiesAreAccepted) {
  Game::FrameCutter cutter(8);
  Collect got;
  Bytes stream = nettest::ServerFrame(1, {});
  const Bytes atBound = nettest::ServerFrame(2, {9, 9, 9, 9});
  stream.insert(stream.end(), atBound.begin(), atBound.end());
  EXPECT_TRUE(cutter.Feed(stream.data(), stream.size(), got.Sink()).ok());
  ASSERT_EQ(got.frames.size(), 2u);
  // Type plus body is 4 + 4 = 8, so a length equal to the bound is allowed.
  EXPECT_EQ(got.frames[1].size(), 8u);
}

TEST(FrameCutterTest, LargeFrameInSmallPiecesIsReservedOnce) {
  const std::size_t bodySize = 1 << 20;
  const Bytes frame = nettest::ServerFrame(3, Bytes(bodySize, 7));
  Game::FrameCutter cutter;
  Collect got;
  // The first 100 bytes already hold the length, so room for the whole frame is taken here and
  // later pieces must not change the capacity.
  cutter.Feed(frame.data(), 100, got.Sink());
  const std::size_t capacity = cutter.Capacity();
  EXPECT_GE(capacity, frame.size());
  for (std::size_t at = 100; at < frame.size(); at += 997) {
    const std::size_t n = std::min<std::size_t>(997, frame.size() - at);
    ASSERT_TRUE(cutter.Feed(frame.data() + at, n, got.Sink()).ok());
    if (got.frames.empty()) {
      EXPECT_EQ(cutter.Capacity(), capacity);
    }
  }
  ASSERT_EQ(got.frames.size(), 1u);
  EXPECT_EQ(got.frames[0].size(), bodySize + 4);
  EXPECT_EQ(cutter.Buffered(), 0u);
}

TEST(ReceiveBufferTest, ReserveCompactsBeforeItGrows) {
  struct Case {
    std::size_t read, write, capacityAfter;
  };
  // The first case needs 3000 unread + 2048 = 5048 bytes, more than 4096, so it grows. The second
  // needs 1000 + 2048 = 3048, so moving the data to the front is enough.
  for (const Case& c : {Case{1000, 4000, 5048}, Case{3000, 4000, 4096}}) {
    SCOPED_TRACE(c.read);
    Velmora::ReceiveBuffer b(4096);
    for (std::size_t i = 0; i < 4096; ++i) b.Data()[i] = static_cast<std::uint8_t>(i);
    b.SetOffsets(c.read, c.write);
    const std::size_t unread = c.write - c.read;
    EXPECT_EQ(b.Reserve(2048), unread);
    EXPECT_EQ(b.Capacity(), c.capacityAfter);
    EXPECT_EQ(b.ReadOffset(), 0u);
    // The fill pattern wraps at 256, so the first unread byte is 232 for offset 1000 and 184 for
    // 3000.
    EXPECT_EQ(b.Data()[0], static_cast<std::uint8_t>(c.read));
    EXPECT_EQ(b.Data()[unread - 1], static_cast<std::uint8_t>(c.write - 1));
  }
}

TEST(ReceiveBufferTest, GrowsToAtLeastWhatIsNeeded) {
  Velmora::ReceiveBuffer b(16);
  b.SetOffsets(0, 10);
  EXPECT_EQ(b.Reserve(100), 10u);  // more than double the capacity
  EXPECT_GE(b.Capacity(), 110u);
  EXPECT_TRUE(b.Submit(100));
  EXPECT_FALSE(b.Submit(1000));  // past the end: clamped, reported
  EXPECT_EQ(b.WriteOffset(), b.Capacity());
  // Consuming more than is unread empties the buffer and puts both offsets back to 0.
  b.Consume(b.Unread() + 5);
  EXPECT_EQ(b.ReadOffset(), 0u);
  EXPECT_EQ(b.WriteOffset(), 0u);
}

}  // namespace
