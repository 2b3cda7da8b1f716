// Reads of a received message body of any length through the codec (Game::MsgHandler)
// and its reader (Game::ByteReader), checked against a small model: a read of a field
// that fits gives the little-endian value at the position and moves past it; one that
// does not fit throws MsgReadError, names the field and moves nothing.
//
// Input: a count of operations, that many operation bytes, then the message body.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "shell/net/ByteReader.h"
#include "shell/net/MsgHandler.h"

namespace {

class Model {
 public:
  explicit Model(std::string_view body) : body_(body) {}
  std::size_t Left() const { return body_.size() - pos_; }
  std::size_t Pos() const { return pos_; }
  // The little-endian value at the position, or false when it does not fit.
  template <class T>
  bool Take(T& out) {
    if (Left() < sizeof(T)) return false;
    std::uint8_t raw[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) raw[i] = static_cast<std::uint8_t>(body_[pos_ + i]);
    std::memcpy(&out, raw, sizeof(T));  // this harness runs on little-endian machines
    pos_ += sizeof(T);
    return true;
  }
  std::string Bytes(std::size_t n) {
    std::string out(body_.substr(pos_, n));
    pos_ += out.size();
    return out;
  }
  void Seek(std::size_t p) { pos_ = p < body_.size() ? p : body_.size(); }

 private:
  std::string_view body_;
  std::size_t pos_ = 0;
};

template <class T>
std::uint64_t Bits(T v) {
  std::uint64_t b = 0;
  std::memcpy(&b, &v, sizeof(T));
  return b;
}

// One codec read of T (as the codec returns it, R) against the model.
template <class T, class R>
void CheckRead(Game::MsgHandler& m, Model& model, R (Game::MsgHandler::*read)(), const char* name) {
  const std::size_t before = model.Pos();
  const std::int32_t count = m.ReadCount();
  T expected{};
  const bool fits = model.Take(expected);
  try {
    const R got = (m.*read)();
    FUZZ_CHECK(fits, std::string(name) + " read past the end");
    FUZZ_CHECK(Bits(got) == Bits(static_cast<R>(expected)), std::string(name) + " gave another value");
    FUZZ_CHECK(m.ReadCount() == count + 1, name);
  } catch (const Game::MsgReadError& e) {
    FUZZ_CHECK(!fits, std::string(name) + " refused a field that fits: " + e.what());
    FUZZ_CHECK(std::string(e.what()).find(name) != std::string::npos, e.what());
    FUZZ_CHECK(m.ReadCount() == count, name);
  }
  FUZZ_CHECK(m.CurrentReader()->Position() == model.Pos(),
             std::string(name) + " moved to " + std::to_string(m.CurrentReader()->Position()) + ", not " +
                 std::to_string(model.Pos()) + " (from " + std::to_string(before) + ")");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ByteSource in(FuzzSupport::Bytes(data, size));
  const std::string ops(in.Take(in.U8() % 64));
  const std::string_view body = in.Rest();
  static Game::MsgHandler m;  // large (its send buffer), made once
  m.SetRecvMsg(1, std::make_shared<Game::ByteReader>(std::vector<std::uint8_t>(body.begin(), body.end())));
  Model model(body);
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const auto op = static_cast<std::uint8_t>(ops[i]);
    switch (op % 14) {
      case 0:
        CheckRead<std::uint8_t>(m, model, &Game::MsgHandler::ReadChar, "ReadChar");
        break;
      case 1:
        CheckRead<std::uint8_t>(m, model, &Game::MsgHandler::ReadUChar, "ReadUChar");
        break;
      case 2:
        CheckRead<std::int16_t>(m, model, &Game::MsgHandler::ReadShort, "ReadShort");
        break;
      case 3:
        CheckRead<std::uint16_t>(m, model, &Game::MsgHandler::ReadUShort, "ReadUShort");
        break;
      case 4:
        CheckRead<std::int32_t>(m, model, &Game::MsgHandler::ReadInt, "ReadInt");
        break;
      case 5:
        CheckRead<std::uint32_t>(m, model, &Game::MsgHandler::ReadUInt, "ReadUInt");
        break;
      case 6:
        CheckRead<std::int64_t>(m, model, &Game::MsgHandler::ReadLL, "ReadLL");
        break;
      case 7:
        CheckRead<std::uint16_t>(m, model, &Game::MsgHandler::ReadULL, "ReadULL");
        break;
      case 8:
        CheckRead<float>(m, model, &Game::MsgHandler::ReadFloat, "ReadFloat");
        break;
      case 9:
        CheckRead<double>(m, model, &Game::MsgHandler::ReadDouble, "ReadDouble");
        break;
      case 10: {
        // A width from the next byte; the high bit makes it negative.
        const auto w = static_cast<std::uint8_t>(++i < ops.size() ? ops[i] : 0);
        const std::int32_t n = (w & 0x80) ? -static_cast<std::int32_t>(w & 0x7f) - 1 : w;
        try {
          const std::string got = m.ReadStrN(n);
          FUZZ_CHECK(n >= 0 && got == model.Bytes(static_cast<std::size_t>(n)), "ReadStrN");
        } catch (const std::invalid_argument& e) {
          FUZZ_CHECK(n < 0, e.what());
        }
        FUZZ_CHECK(m.CurrentReader()->Position() == model.Pos(), "ReadStrN moved elsewhere");
        break;
      }
      case 11: {
        // The reader itself: a seek anywhere (clamped to the end).
        const std::size_t to = static_cast<std::uint8_t>(++i < ops.size() ? ops[i] : 0);
        m.CurrentReader()->Seek(to);
        model.Seek(to);
        FUZZ_CHECK(m.CurrentReader()->Position() == model.Pos(), "Seek");
        break;
      }
      case 12: {
        const std::size_t n = static_cast<std::uint8_t>(++i < ops.size() ? ops[i] : 0);
        FUZZ_CHECK(m.CurrentReader()->ReadBytes(n) == model.Bytes(n), "ReadBytes");
        break;
      }
      default: {
        std::uint32_t v = 0;
        std::uint32_t expected = 0;
        FUZZ_CHECK(m.CurrentReader()->Read(v) == model.Take(expected) && v == expected, "ByteReader::Read");
        break;
      }
    }
    FUZZ_CHECK(m.CurrentReader()->Remaining() == model.Left(), "Remaining");
  }
  // A closed reader finds nothing left, and the codec says so instead of reading.
  m.CurrentReader()->Close();
  try {
    m.ReadInt();
    FUZZ_CHECK(false, "a read of a closed message succeeded");
  } catch (const Game::MsgReadError&) {
  }
  return 0;
}
