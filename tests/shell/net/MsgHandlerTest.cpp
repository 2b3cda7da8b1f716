// The codec on its own: the bytes each write puts in the send buffer, the refused
// writes and their fixed log texts, and reads over an installed message.
#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Debug.h"
#include "shell/net/MsgHandler.h"
#include "tests/shell/net/MsgHandlerFixture.h"

namespace {

using Game::MsgHandler;
using msgtest::Bytes;
using msgtest::Written;

// Checks the codec against exact bytes, positions, field counts and log lines, using the shared
// handler that the fixture resets before each test. Write tests compare the send buffer with the
// expected bytes; read tests install a body and take it apart field by field. A refused write
// leaves position and count alone, while a read past the end throws and consumes nothing. The send
// type is 7, which is why the expected log lines say msg_type[7].
class MsgHandlerTest : public msgtest::MsgHandlerFixture {
 protected:
  MsgHandlerTest() : MsgHandlerFixture(7) {}
};

TEST_F(MsgHandlerTest, FieldsAreLittleEndianAndUntagged) {
  h->WriteInt(1);
  EXPECT_EQ(h->WriteStr("abc"), 3);
  h->WriteChar(0xAB);
  h->WriteShort(-2);
  h->WriteUShort(0x1234);
  h->WriteUInt(0x89ABCDEFu);
  h->WriteLL(-1);
  h->WriteFloat(1.5f);
  h->WriteDouble(2.25);
  // The low byte comes first: -2 is FE FF, 1.5f (0x3FC00000) ends in C0 3F, and 2.25 ends in 02
  // 40. The text is its four-byte length, then its characters with no terminator.
  const Bytes expected = {1,    0,    0,    0,    3,    0,    0,    0,    'a',  'b',  'c',  0xAB, 0xFE, 0xFF,
                          0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                          0,    0,    0xC0, 0x3F, 0,    0,    0,    0,    0,    0,    2,    0x40};
  EXPECT_EQ(Written(*h), expected);
  EXPECT_EQ(h->WriteCount(), 9);  // WriteStr counts once
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);
}

// The codec needs no connection layer to send: the installed transport gets the body
// built so far, its type and the connection id; with none installed nothing is sent.
TEST_F(MsgHandlerTest, SendHandsTheBodyToTheInstalledTransport) {
  // The transport is a plain function pointer, so the lambda cannot capture; a static can be used
  // without capturing. It outlives the test body, hence the clear for repeated runs.
  static std::vector<std::tuple<std::uint32_t, std::uint16_t, Bytes>> sent;
  sent.clear();
  MsgHandler::SetTransport(
      +[](std::uint32_t netId, std::uint16_t type, std::span<const std::uint8_t> data, std::int32_t length) {
        // The copy is bounded by length, not by the size of the span.
        sent.emplace_back(netId, type, Bytes(data.begin(), data.begin() + length));
        return true;
      });
  h->WriteInt(5);
  EXPECT_TRUE(h->Send(3));
  // The handler is shared, so the transport must not stay installed for later tests. The next Send
  // also shows that without one the call returns false.
  MsgHandler::SetTransport(nullptr);
  EXPECT_FALSE(h->Send(3));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::make_tuple(std::uint32_t{3}, std::uint16_t{7}, Bytes{5, 0, 0, 0}));
}

TEST_F(MsgHandlerTest, FixedWidthTexts) {
  struct Case {
    std::optional<std::string_view> text;
    int width;
    bool ok;
    Bytes bytes;
    const char* logged;  // nullptr: nothing logged
  };
  // The last number in the log line tells the two refusals apart: 1 when the text is longer than
  // the width, 0 when the width does not fit the buffer. A missing text or a width of 0 or less is
  // refused without a log line.
  const Case cases[] = {
      {"ab", 4, true, {'a', 'b', 0, 0}, nullptr},
      {"abcd", 4, true, {'a', 'b', 'c', 'd'}, nullptr},
      {"abcde", 4, false, {}, "LL_ERROR: MsgHandler::WriteStrN length error:msg_type[7] error_field[1] 1"},
      {std::nullopt, 4, false, {}, nullptr},
      {"a", 0, false, {}, nullptr},
      {"a", -1, false, {}, nullptr},
      {"a",
       std::numeric_limits<int>::max(),
       false,
       {},
       "LL_ERROR: MsgHandler::WriteStrN length error:msg_type[7] error_field[1] 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " " + std::string(c.text.value_or("<null>")));
    // Two cases log under the same field number, so old lines are cleared to keep each count at
    // exactly 1.
    Engine::Console::Clear();
    h->WriteBegin();
    EXPECT_EQ(h->WriteStrN(c.text, c.width), c.ok);
    EXPECT_EQ(Written(*h), c.bytes);
    if (c.logged) {
      EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, c.logged), 1u);
    } else {
      EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);
    }
  }
}

TEST_F(MsgHandlerTest, LengthPrefixedTexts) {
  EXPECT_EQ(h->WriteStr(""), 0);
  EXPECT_EQ(Written(*h), (Bytes{0, 0, 0, 0}));
  // An empty text and a missing one both return 0, but the empty one writes a zero length and the
  // missing one writes nothing. The position shows the difference: it stays at 4.
  EXPECT_EQ(h->WriteStr(std::nullopt), 0);
  EXPECT_EQ(h->WritePosition(), 4);

  const std::string huge(MsgHandler::MAX_MSG_LENGTH, 'x');
  // The characters alone would fill the buffer, and the prefix needs 4 more bytes. The log names
  // field 2 because the empty text counted as field 1 and the missing one did not count.
  EXPECT_EQ(h->WriteStr(huge), 0);
  EXPECT_EQ(h->WritePosition(), 4);
  EXPECT_EQ(
      Engine::Console::Count(Engine::LogType::Error,
                             "LL_ERROR: MsgHandler::WriteStr length error:msg_type[7] error_field[2] 0"),
      1u);
}

TEST_F(MsgHandlerTest, BufferEndsExactlyAtCapacity) {
  // 32767 ints fill all but 4 bytes; a last int ends at 131072 and is accepted.
  for (int i = 0; i < MsgHandler::MAX_MSG_LENGTH / 4; ++i) h->WriteInt(i);
  EXPECT_EQ(h->WritePosition(), MsgHandler::MAX_MSG_LENGTH);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);

  // Both writes are refused and neither is counted, so both log lines name field 32769, one past
  // the 32768 ints.
  h->WriteUChar(1);
  h->WriteDouble(1.0);
  EXPECT_EQ(h->WritePosition(), MsgHandler::MAX_MSG_LENGTH);
  EXPECT_EQ(Engine::Console::Count(
                Engine::LogType::Error,
                "LL_ERROR: MsgHandler::WRITENUM uint8 length error:msg_type[7] error_field[32769]"),
            1u);
  EXPECT_EQ(Engine::Console::Count(
                Engine::LogType::Error,
                "LL_ERROR: MsgHandler::WRITENUM double length error:msg_type[7] error_field[32769]"),
            1u);
  EXPECT_FALSE(h->WriteStrN("a", 1));

  // WriteBegin starts over without touching the message id.
  h->WriteBegin();
  EXPECT_EQ(h->WritePosition(), 0);
  EXPECT_EQ(h->GetSendMsgType(), 7);
}

TEST_F(MsgHandlerTest, TextsAtTheEndOfTheBuffer) {
  // Each case fills the buffer to `used` bytes, then writes one text: it fits exactly
  // or is refused whole, with the buffer left as it was.
  for (const auto& c : msgtest::kTextsAtTheEnd) {
    h->WriteBegin();
    // Shorts fill the even part and one extra byte makes an odd total: 131069 bytes are 65534
    // shorts and 1 byte.
    for (int i = 0; i < c.used / 2; ++i) h->WriteShort(0);
    if (c.used % 2) h->WriteUChar(0);
    const int fields = h->WriteCount();
    // WriteStr returns 0 both for an empty text it wrote and for a refusal, so this value says
    // nothing certain about empty counted texts. That is why it is compared for fixed widths
    // alone, and position and count decide the rest.
    const bool written = c.fixedWidth ? h->WriteStrN(c.text, 4) : h->WriteStr(c.text) > 0 || *c.text == 0;
    // A counted "ab" takes 4 + 2 = 6 bytes: it fits with 6 left and is refused whole with 5 left.
    const int expected = c.written ? MsgHandler::MAX_MSG_LENGTH : c.used;
    EXPECT_EQ(h->WritePosition(), expected) << c.used << " " << c.fixedWidth;
    EXPECT_EQ(h->WriteCount(), fields + (c.written ? 1 : 0)) << c.used << " " << c.fixedWidth;
    if (c.fixedWidth) {
      EXPECT_EQ(written, c.written) << c.used;
    }
  }
}

TEST_F(MsgHandlerTest, ReadsTakeTheProtocolsWidths) {
  Install({0xFB, 0xFE, 0xFF, 0xFF, 0xFF, 0x60, 0x79, 0xFE, 0xFF, 0x00, 0x28, 0x6B, 0xEE,
           0x35, 0xFB, 0x04, 0x8E, 0xE0, 0xFE, 0xFF, 0xFF, 0x07, 0x00, 0x00, 0x00, 0xC0,
           0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x40, 'h',  'p',  0x00, 0x00});
  EXPECT_EQ(h->ReadChar(), 0xFB);  // bytes read back unsigned
  EXPECT_EQ(h->ReadShort(), -2);
  EXPECT_EQ(h->ReadUShort(), 65535);
  EXPECT_EQ(h->ReadInt(), -100000);
  EXPECT_EQ(h->ReadUInt(), 4000000000u);
  // The 64-bit value comes back as a floating-point number; this one is below 2^53 in size, so it
  // is exact.
  EXPECT_EQ(h->ReadLL(), -1234567890123.0);
  EXPECT_EQ(h->ReadULL(), 7.0);  // two bytes only
  EXPECT_EQ(h->ReadFloat(), 1.5f);
  EXPECT_EQ(h->ReadDouble(), 2.25);
  EXPECT_EQ(h->ReadStrN(4), std::string("hp\0\0", 4));  // padding is kept
  EXPECT_EQ(h->ReadCount(), 10);
  EXPECT_EQ(h->CurrentReader()->Remaining(), 0u);
}

TEST_F(MsgHandlerTest, SignedAndShortReads) {
  Install({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0x99});
  EXPECT_EQ(h->ReadLL(), -1.0);
  // Takes two bytes, 0x1234 = 4660, and leaves the 0x99. An eight-byte read would run past the end
  // here.
  EXPECT_EQ(h->ReadULL(), 4660.0);
  EXPECT_EQ(h->CurrentReader()->Remaining(), 1u);
}

TEST_F(MsgHandlerTest, ReadingPastTheBodyIsAnError) {
  Install({1, 2, 3});
  EXPECT_THROW(h->ReadInt(), Game::MsgReadError);
  EXPECT_EQ(h->CurrentReader()->Remaining(), 3u);  // nothing consumed
  // The failed ReadInt left all three bytes, so this read gets the first two and one remains.
  // ReadShort then fails in the same way.
  EXPECT_EQ(h->ReadUShort(), 0x0201);
  EXPECT_THROW(h->ReadShort(), Game::MsgReadError);
  EXPECT_THROW(h->ReadStrN(-1), std::invalid_argument);
  // Unlike the number reads, a text longer than the rest of the body is cut short, down to an
  // empty string once nothing is left.
  EXPECT_EQ(h->ReadStrN(10), "\x03");  // only what remains
  EXPECT_EQ(h->ReadStrN(1), "");
  EXPECT_THROW(h->ReadChar(), Game::MsgReadError);
  EXPECT_TRUE(h->ReadResult());
}

TEST_F(MsgHandlerTest, ANewMessageReplacesTheOld) {
  Install({1, 0, 0, 0, 2, 0, 0, 0});
  EXPECT_EQ(h->ReadInt(), 1);
  // Taken before the second Install, so the old reader can still be asked whether it was closed.
  auto first = h->CurrentReader();
  Install({9, 0, 0, 0});
  EXPECT_TRUE(first->Closed());
  EXPECT_EQ(h->ReadCount(), 0);
  EXPECT_EQ(h->ReadInt(), 9);
  // The unread 2 of the first message is gone; the new body holds one int, and reads do not fall
  // back to the old one.
  EXPECT_THROW(h->ReadInt(), Game::MsgReadError);
}

}  // namespace
