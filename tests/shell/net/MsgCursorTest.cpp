// The codec's cursors: a whole message written and read through a writer and a reader
// held in locals gives the same bytes, log lines and errors as the per-field calls, and
// hands its position and field count back to the handler.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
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

class MsgCursorTest : public msgtest::MsgHandlerFixture {
 protected:
  MsgCursorTest() : MsgHandlerFixture(9) {}
  std::string ReadError(void (*read)(MsgHandler::Reader&)) {
    try {
      MsgHandler::Reader r(*h);
      read(r);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no error";
  }
};

void WriteEveryType(MsgHandler::Writer& w) {
  w.WriteChar(0xAB);
  w.WriteUChar(0xFF);
  w.WriteShort(std::numeric_limits<std::int16_t>::min());
  w.WriteUShort(0x1234);
  w.WriteInt(-100000);
  w.WriteUInt(4000000000u);
  w.WriteLL(-1234567890123LL);
  w.WriteFloat(1.5f);
  w.WriteDouble(-2.25);
  EXPECT_EQ(w.WriteStr("player"), 6);
  EXPECT_TRUE(w.WriteStrN("hp", 4));
  w.WriteUShort(7);  // read back as ReadULL: two bytes
}

TEST_F(MsgCursorTest, EveryTypeRoundTripsWithTheSameBytesAsThePerFieldCalls) {
  MsgHandler::Writer w(*h);
  WriteEveryType(w);
  EXPECT_EQ(h->WritePosition(), 0);  // nothing handed back before End
  w.End();
  EXPECT_EQ(h->WriteCount(), 12);
  const Bytes viaCursor = Written(*h);

  h->WriteBegin();
  h->WriteChar(0xAB);
  h->WriteUChar(0xFF);
  h->WriteShort(std::numeric_limits<std::int16_t>::min());
  h->WriteUShort(0x1234);
  h->WriteInt(-100000);
  h->WriteUInt(4000000000u);
  h->WriteLL(-1234567890123LL);
  h->WriteFloat(1.5f);
  h->WriteDouble(-2.25);
  h->WriteStr("player");
  h->WriteStrN("hp", 4);
  h->WriteUShort(7);
  EXPECT_EQ(Written(*h), viaCursor);
  EXPECT_EQ(h->WriteCount(), 12);

  InstallWritten();
  MsgHandler::Reader r(*h);
  EXPECT_EQ(r.ReadChar(), 0xAB);
  EXPECT_EQ(r.ReadUChar(), 0xFF);
  EXPECT_EQ(r.ReadShort(), std::numeric_limits<std::int16_t>::min());
  EXPECT_EQ(r.ReadUShort(), 0x1234);
  EXPECT_EQ(r.ReadInt(), -100000);
  EXPECT_EQ(r.ReadUInt(), 4000000000u);
  EXPECT_EQ(r.ReadLL(), -1234567890123.0);
  EXPECT_EQ(r.ReadFloat(), 1.5f);
  EXPECT_EQ(r.ReadDouble(), -2.25);
  const std::int32_t n = r.ReadInt();
  EXPECT_EQ(r.ReadStrN(n), "player");
  EXPECT_EQ(r.ReadStrNView(4), std::string_view("hp\0\0", 4));
  EXPECT_EQ(r.ReadULL(), 7.0);
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_EQ(h->ReadCount(), 0);
  r.End();
  EXPECT_EQ(h->ReadCount(), 13);  // the text's count is a field of its own here
  EXPECT_EQ(h->CurrentReader()->Remaining(), 0u);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);
}

// A run of fixed-size fields is checked once, with the same bytes, refusals and errors
// as one field at a time.
TEST_F(MsgCursorTest, RunsOfFieldsMatchOneFieldAtATime) {
  h->WriteChar(0xAB);
  h->WriteShort(-2);
  h->WriteUShort(0x1234);
  h->WriteInt(-100000);
  h->WriteUInt(4000000000u);
  h->WriteLL(std::numeric_limits<std::int64_t>::min());
  h->WriteFloat(1.5f);
  h->WriteDouble(-2.25);
  const Bytes perField = Written(*h);

  h->WriteBegin();
  MsgHandler::Writer w(*h);
  w.WriteFields<std::uint8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, std::int64_t, float,
                double>(0xAB, -2, 0x1234, -100000, 4000000000u, std::numeric_limits<std::int64_t>::min(),
                        1.5f, -2.25);
  EXPECT_EQ(w.Count(), 8);
  w.End();
  EXPECT_EQ(Written(*h), perField);

  InstallWritten();
  MsgHandler::Reader r(*h);
  const auto [a, b, c, d] = r.ReadFields<std::uint8_t, std::int16_t, std::uint16_t, std::int32_t>();
  EXPECT_EQ(std::make_tuple(a, b, c, d), std::make_tuple(std::uint8_t{0xAB}, std::int16_t{-2},
                                                         std::uint16_t{0x1234}, std::int32_t{-100000}));
  const auto [e, f, g, k] = r.ReadFields<std::uint32_t, std::int64_t, float, double>();
  EXPECT_EQ(e, 4000000000u);
  EXPECT_EQ(f, std::numeric_limits<std::int64_t>::min());  // whole, not through a double
  EXPECT_EQ(g, 1.5f);
  EXPECT_EQ(k, -2.25);
  EXPECT_EQ(r.Count(), 8);
  EXPECT_EQ(r.Remaining(), 0u);
  r.End();

  // A run that does not fit writes the fields that do, each refusal logged as its own.
  h->WriteBegin();
  for (int i = 0; i < MsgHandler::MAX_MSG_LENGTH / 2 - 3; ++i) h->WriteShort(0);
  const int fields = h->WriteCount();
  MsgHandler::Writer tail(*h);
  tail.WriteFields<std::int32_t, std::int32_t, std::uint16_t>(1, 2,
                                                              3);  // 6 bytes left: the second is refused
  tail.End();
  EXPECT_EQ(h->WritePosition(), MsgHandler::MAX_MSG_LENGTH);
  EXPECT_EQ(h->WriteCount(), fields + 2);
  EXPECT_EQ(
      Bytes(h->SendBuffer() + MsgHandler::MAX_MSG_LENGTH - 6, h->SendBuffer() + MsgHandler::MAX_MSG_LENGTH),
      (Bytes{1, 0, 0, 0, 3, 0}));
  EXPECT_EQ(
      Engine::Console::Count(Engine::LogType::Error,
                             "LL_ERROR: MsgHandler::WRITENUM int32 length error:msg_type[9] error_field[" +
                                 std::to_string(fields + 2) + "]"),
      1u);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 1u);

  // A run the body ends inside reads up to the short field, which throws its own error.
  Install({1, 0, 2, 0, 0, 0, 9});
  EXPECT_EQ(ReadError([](MsgHandler::Reader& rr) { rr.ReadFields<std::uint16_t, std::uint32_t, float>(); }),
            "MsgHandler::ReadFloat: read past the end of the message body (field 3 needs 4 bytes, 1 left)");
  EXPECT_EQ(h->ReadCount(), 2);
  EXPECT_EQ(h->ReadUChar(), 9);
}

// Cursors and per-field calls take turns on one message: each picks up where the
// other ended.
TEST_F(MsgCursorTest, CursorsContinueFromTheHandlersPosition) {
  h->WriteInt(1);
  {
    MsgHandler::Writer w(*h);
    EXPECT_EQ(w.Position(), 4);
    EXPECT_EQ(w.Count(), 1);
    w.WriteShort(2);
    w.End();
  }
  h->WriteUChar(3);
  EXPECT_EQ(Written(*h), (Bytes{1, 0, 0, 0, 2, 0, 3}));
  EXPECT_EQ(h->WriteCount(), 3);

  InstallWritten();
  EXPECT_EQ(h->ReadInt(), 1);
  {
    MsgHandler::Reader r(*h);
    EXPECT_EQ(r.Count(), 1);
    EXPECT_EQ(r.ReadShort(), 2);
    r.End();
  }
  EXPECT_EQ(h->ReadUChar(), 3);
  EXPECT_EQ(h->ReadCount(), 3);
}

TEST_F(MsgCursorTest, OverflowOnWriteIsRefusedAndLoggedPerField) {
  MsgHandler::Writer w(*h);
  for (int i = 0; i < MsgHandler::MAX_MSG_LENGTH / 8 - 1; ++i) w.WriteDouble(i);
  w.WriteInt(1);  // 4 bytes left after this
  const int fields = w.Count();
  w.WriteLL(1);      // refused
  w.WriteUShort(2);  // fits
  w.WriteInt(3);     // refused
  w.WriteUChar(4);   // fits
  w.WriteChar(5);    // fits: the buffer is full
  w.WriteChar(6);    // refused
  EXPECT_FALSE(w.WriteStrN("a", 1));
  EXPECT_EQ(w.WriteStr(""), 0);
  w.End();
  EXPECT_EQ(h->WritePosition(), MsgHandler::MAX_MSG_LENGTH);
  EXPECT_EQ(h->WriteCount(), fields + 3);
  const Bytes tail(h->SendBuffer() + MsgHandler::MAX_MSG_LENGTH - 4,
                   h->SendBuffer() + MsgHandler::MAX_MSG_LENGTH);
  EXPECT_EQ(tail, (Bytes{2, 0, 4, 5}));
  const auto line = [](const char* what, int field, const char* tail) {
    std::string text = "LL_ERROR: MsgHandler::";
    text += what;
    text += " length error:msg_type[9] error_field[";
    text += std::to_string(field);
    text += "]";
    text += tail;
    return text;
  };
  for (const std::string& logged :
       {line("WRITENUM int64", fields + 1, ""), line("WRITENUM int32", fields + 2, ""),
        line("WRITENUM uint8", fields + 4, ""), line("WriteStrN", fields + 4, " 0"),
        line("WriteStr", fields + 4, " 0")}) {
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, logged), 1u) << logged;
  }
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 5u);
}

TEST_F(MsgCursorTest, TextsAtTheEndOfTheBuffer) {
  // Each case fills the buffer to `used` bytes, then writes one text: it fits exactly
  // or is refused whole, with the position and count left as they were.
  for (const auto& c : msgtest::kTextsAtTheEnd) {
    SCOPED_TRACE(std::to_string(c.used) + (c.fixedWidth ? " fixed" : " counted"));
    h->WriteBegin();
    MsgHandler::Writer w(*h);
    for (int i = 0; i < c.used / 2; ++i) w.WriteShort(0);
    if (c.used % 2) w.WriteUChar(0);
    const int fields = w.Count();
    if (c.fixedWidth) {
      EXPECT_EQ(w.WriteStrN(c.text, 4), c.written);
    } else {
      EXPECT_EQ(w.WriteStr(c.text), c.written ? static_cast<int>(std::strlen(c.text)) : 0);
    }
    EXPECT_EQ(w.Position(), c.written ? MsgHandler::MAX_MSG_LENGTH : c.used);
    EXPECT_EQ(w.Count(), fields + (c.written ? 1 : 0));
    w.End();
  }

  // Reading: a text that ends at the end of the body, and one cut short by it.
  Install({2, 0, 0, 0, 'h', 'i', 'x', 'y'});
  MsgHandler::Reader r(*h);
  EXPECT_EQ(r.ReadStrN(r.ReadInt()), "hi");
  EXPECT_EQ(r.ReadStrN(5), "xy");  // only what remains
  EXPECT_EQ(r.ReadStrNView(3), "");
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST_F(MsgCursorTest, ShortReadsThrowAndHandBackWhatWasRead) {
  const struct {
    void (*read)(MsgHandler::Reader&);
    const char* error;
    std::size_t remaining;  // in the body afterwards
  } cases[] = {
      {[](MsgHandler::Reader& r) { r.ReadInt(); },
       "MsgHandler::ReadInt: read past the end of the message body (field 2 needs 4 bytes, 3 left)", 3},
      {[](MsgHandler::Reader& r) { r.ReadLL(); },
       "MsgHandler::ReadLL: read past the end of the message body (field 2 needs 8 bytes, 3 left)", 3},
      {[](MsgHandler::Reader& r) { r.ReadDouble(); },
       "MsgHandler::ReadDouble: read past the end of the message body (field 2 needs 8 bytes, 3 left)", 3},
      {[](MsgHandler::Reader& r) {
         r.ReadShort();
         r.ReadUShort();
       },
       "MsgHandler::ReadUShort: read past the end of the message body (field 3 needs 2 bytes, 1 left)", 1},
      {[](MsgHandler::Reader& r) { r.ReadStrN(-1); }, "MsgHandler::ReadStrN: negative length -1", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    Install({1, 2, 3, 4, 5});
    EXPECT_EQ(h->ReadUShort(), 0x0201);  // a per-field read before the cursor
    EXPECT_EQ(ReadError(c.read), c.error);
    // The fields read before the failing one stay read; the failing one consumed nothing.
    EXPECT_EQ(h->CurrentReader()->Remaining(), c.remaining);
  }

  h->SetRecvMsg(1, nullptr);
  EXPECT_EQ(ReadError([](MsgHandler::Reader& r) { r.ReadFloat(); }),
            "MsgHandler::ReadFloat: no message has been received");
  EXPECT_EQ(ReadError([](MsgHandler::Reader& r) { r.ReadStrNView(1); }),
            "MsgHandler::ReadStrN: no message has been received");
}

}  // namespace
