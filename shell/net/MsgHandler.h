#pragma once
// The one message codec the scripts build and read server messages through: a single
// send buffer filled field by field and handed to a connection, and a reader over the
// message that arrived last. Main thread only (scripts and the connection manager's
// per-frame delivery both run there). C++ code that builds or reads a whole message
// goes through the cursors (MsgHandler::Writer, MsgHandler::Reader), which keep the
// position in locals for the message.
//
// The codec knows no connection: the connection manager installs the way a built
// message leaves (SetTransport) when it is made.
//
// Writes that do not fit are refused with a logged line and leave the buffer as it was.
// Reads never run past the received body: they throw MsgReadError, which the Lua
// wrapper turns into a script error.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "shell/net/ByteReader.h"

namespace Game {

class MsgReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
// The number types a message carries, with the names their refusals and read errors
// use (those of the per-field call of the same width).
template <class T>
struct WireNumber {
  static constexpr bool kIs = false;
};
#define VELMORA_WIRE_NUMBER(Type, typeName, readName) \
  template <>                                         \
  struct WireNumber<Type> {                           \
    static constexpr bool kIs = true;                 \
    static constexpr const char* kType = typeName;    \
    static constexpr const char* kRead = readName;    \
  };
VELMORA_WIRE_NUMBER(std::uint8_t, "uint8", "ReadUChar")
VELMORA_WIRE_NUMBER(std::int16_t, "int16", "ReadShort")
VELMORA_WIRE_NUMBER(std::uint16_t, "uint16", "ReadUShort")
VELMORA_WIRE_NUMBER(std::int32_t, "int32", "ReadInt")
VELMORA_WIRE_NUMBER(std::uint32_t, "uint32", "ReadUInt")
VELMORA_WIRE_NUMBER(std::int64_t, "int64", "ReadLL")
VELMORA_WIRE_NUMBER(float, "float", "ReadFloat")
VELMORA_WIRE_NUMBER(double, "double", "ReadDouble")
#undef VELMORA_WIRE_NUMBER
}  // namespace detail

class MsgHandler {
 public:
  static constexpr std::int32_t MAX_MSG_LENGTH = 0x20000;

  static MsgHandler* getInstance();

  // Hands the first `dataLength` bytes of `data` to connection `netId` as one message;
  // false when it is not sent. Installed by the connection manager; until one is, Send
  // returns false.
  using Transport = bool (*)(std::uint32_t netId, std::uint16_t msgType, std::span<const std::uint8_t> data,
                             std::int32_t dataLength);
  static void SetTransport(Transport transport);

  MsgHandler();
  MsgHandler(const MsgHandler&) = delete;
  MsgHandler& operator=(const MsgHandler&) = delete;

  // --- Cursors, for C++ code that builds or reads a whole message ---
  // A cursor takes the position and field count from the handler when it is made, keeps
  // them in its own pointers while fields go in or come out, and puts them back with
  // End(). A byte stored into the handler's buffer may alias any of its members, so the
  // per-field calls below reload and store the position around each field; a cursor
  // held in a local keeps it in registers for the whole message. The per-field calls
  // (and the scripts' calls on them) are each a cursor of one field, so both write the
  // same bytes, log the same lines and throw the same errors.
  //
  // Use one cursor at a time and no per-field call while it is open: End() overwrites
  // the handler's position with the cursor's.
  class Writer {
   public:
    explicit Writer(MsgHandler& h)
        : h_(h),
          base_(h.m_send_msg.data()),
          at_(base_ + h.m_send_msg_body_index),
          end_(base_ + MAX_MSG_LENGTH),
          count_(h.m_write_count) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void WriteChar(std::uint8_t value) { Num(value, "uint8"); }
    void WriteUChar(std::uint8_t value) { Num(value, "uint8"); }
    void WriteShort(std::int16_t value) { Num(value, "int16"); }
    void WriteUShort(std::uint16_t value) { Num(value, "uint16"); }
    void WriteInt(std::int32_t value) { Num(value, "int32"); }
    void WriteUInt(std::uint32_t value) { Num(value, "uint32"); }
    void WriteLL(std::int64_t value) { Num(value, "int64"); }
    void WriteFloat(float value) { Num(value, "float"); }
    void WriteDouble(double value) { Num(value, "double"); }
    // A fixed-width text padded with zero bytes; false (and nothing written) for no text,
    // a width of 0 or less, a width that does not fit, or a text longer than the width.
    bool WriteStrN(std::optional<std::string_view> str, std::int32_t maxLen) {
      if (!str || maxLen <= 0) return false;
      const std::size_t n = str->size();
      const bool tooLong = maxLen > end_ - at_;
      if (tooLong || n > static_cast<std::size_t>(maxLen)) [[unlikely]] {
        h_.WriteStrNFailed(tooLong, count_ + 1);
        return false;
      }
      if (n) std::memcpy(at_, str->data(), n);
      std::memset(at_ + n, 0, static_cast<std::size_t>(maxLen) - n);
      at_ += maxLen;
      ++count_;
      return true;
    }
    // A 32-bit byte count and the text's bytes; the count written, 0 for no text or on
    // failure. Counts as one field.
    std::int32_t WriteStr(std::optional<std::string_view> str) {
      if (!str) return 0;
      const std::size_t n = str->size();
      if (end_ - at_ < 4 || n > static_cast<std::size_t>(end_ - at_ - 4)) [[unlikely]] {
        h_.WriteStrFailed(count_ + 1);
        return 0;
      }
      Num(static_cast<std::int32_t>(n), "int32");
      if (n) std::memcpy(at_, str->data(), n);
      at_ += n;
      return static_cast<std::int32_t>(n);
    }

    // A run of numbers, one field each, with one bounds check for the whole run: the
    // same bytes as one call per field, and when the run does not fit, the same
    // refusals and log lines. The types are the wire's (std::uint8_t, std::int16_t,
    // std::uint16_t, std::int32_t, std::uint32_t, std::int64_t, float, double), deduced
    // or given: WriteFields<std::int16_t, float>(a, b).
    template <class... T>
    void WriteFields(T... values) {
      static_assert(sizeof...(T) > 0 && (detail::WireNumber<T>::kIs && ...),
                    "WriteFields takes the wire's number types only");
      constexpr std::ptrdiff_t size = (static_cast<std::ptrdiff_t>(sizeof(T)) + ...);
      if (end_ - at_ < size) [[unlikely]] {
        (Num(values, detail::WireNumber<T>::kType), ...);
        return;
      }
      (Put(values), ...);
      count_ += static_cast<std::int32_t>(sizeof...(T));
    }

    std::int32_t Position() const { return static_cast<std::int32_t>(at_ - base_); }
    std::int32_t Count() const { return count_; }
    // Puts the position and count back into the handler.
    void End() {
      h_.m_send_msg_body_index = static_cast<std::int32_t>(at_ - base_);
      h_.m_write_count = count_;
    }

   private:
    template <class T>
    void Num(T value, const char* typeName) {
      if (end_ - at_ < static_cast<std::ptrdiff_t>(sizeof(T))) [[unlikely]] {
        h_.WriteOverflow(typeName, count_ + 1);
        return;
      }
      Put(value);
      ++count_;
    }
    // Unchecked: the caller made sure it fits.
    template <class T>
    void Put(T value) {
      unsigned char raw[sizeof(T)];
      std::memcpy(raw, &value, sizeof(T));
      if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
      }
      std::memcpy(at_, raw, sizeof(T));
      at_ += sizeof(T);
    }

    MsgHandler& h_;
    std::uint8_t* base_;
    std::uint8_t* at_;
    std::uint8_t* end_;
    std::int32_t count_;
  };

  // Reads over the message that arrived last, every field checked against its end. A
  // failed read puts the position and count reached back into the handler (the failing
  // field consumes nothing) and throws, as the per-field calls do.
  class Reader {
   public:
    explicit Reader(MsgHandler& h) : h_(h), reader_(h.m_recv_buff_reader.get()), count_(h.m_read_count) {
      if (reader_) {
        base_ = reader_->Bytes().data();
        at_ = base_ + reader_->Position();
        end_ = base_ + reader_->Size();
      }
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::uint8_t ReadChar() { return Num<std::uint8_t>("ReadChar"); }
    std::uint8_t ReadUChar() { return Num<std::uint8_t>("ReadUChar"); }
    std::int16_t ReadShort() { return Num<std::int16_t>("ReadShort"); }
    std::uint16_t ReadUShort() { return Num<std::uint16_t>("ReadUShort"); }
    std::int32_t ReadInt() { return Num<std::int32_t>("ReadInt"); }
    std::uint32_t ReadUInt() { return Num<std::uint32_t>("ReadUInt"); }
    double ReadLL() { return static_cast<double>(Num<std::int64_t>("ReadLL")); }
    // Reads two bytes, not eight: the server's peers send this field that way.
    double ReadULL() { return static_cast<double>(Num<std::uint16_t>("ReadULL")); }
    float ReadFloat() { return Num<float>("ReadFloat"); }
    double ReadDouble() { return Num<double>("ReadDouble"); }
    // All `n` bytes as they are (zero padding included), fewer when the body ends first.
    std::string ReadStrN(std::int32_t n) {
      const std::string_view bytes = ReadStrNView(n);
      return std::string(bytes);
    }
    // The same bytes without a copy; the view lives as long as the received message.
    std::string_view ReadStrNView(std::int32_t n) {
      if (n < 0 || !reader_) [[unlikely]] {
        End();
        ReadStrNFailed(n);
      }
      const std::size_t left = static_cast<std::size_t>(end_ - at_);
      const std::size_t take = static_cast<std::size_t>(n) < left ? static_cast<std::size_t>(n) : left;
      const std::string_view bytes(reinterpret_cast<const char*>(at_), take);
      at_ += take;
      ++count_;
      return bytes;
    }

    // A run of numbers, one field each, with one bounds check for the whole run; when
    // the body ends inside the run, the fields before the short one are read and the
    // short one throws the error its per-field call gives. The types as for
    // Writer::WriteFields; an int64 comes back whole, not as a double.
    //   auto [id, hp, x] = reader.ReadFields<std::int32_t, std::int16_t, float>();
    template <class... T>
    std::tuple<T...> ReadFields() {
      static_assert(sizeof...(T) > 0 && (detail::WireNumber<T>::kIs && ...),
                    "ReadFields takes the wire's number types only");
      constexpr std::ptrdiff_t size = (static_cast<std::ptrdiff_t>(sizeof(T)) + ...);
      if (end_ - at_ < size) [[unlikely]]
        return std::tuple<T...>{Num<T>(detail::WireNumber<T>::kRead)...};
      std::tuple<T...> values{Take<T>()...};  // braces: read in order
      count_ += static_cast<std::int32_t>(sizeof...(T));
      return values;
    }

    std::int32_t Count() const { return count_; }
    std::size_t Remaining() const { return static_cast<std::size_t>(end_ - at_); }
    // Puts the position and count back into the handler.
    void End() {
      if (reader_) reader_->Seek(static_cast<std::size_t>(at_ - base_));
      h_.m_read_count = count_;
    }

   private:
    template <class T>
    T Num(const char* op) {
      if (end_ - at_ < static_cast<std::ptrdiff_t>(sizeof(T))) [[unlikely]] {
        End();
        ReadFailed(op, sizeof(T), reader_ != nullptr, count_ + 1, Remaining());
      }
      ++count_;
      return Take<T>();
    }
    // Unchecked: the caller made sure the bytes are there.
    template <class T>
    T Take() {
      unsigned char raw[sizeof(T)];
      std::memcpy(raw, at_, sizeof(T));
      if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
      }
      T value;
      std::memcpy(&value, raw, sizeof(T));
      at_ += sizeof(T);
      return value;
    }

    MsgHandler& h_;
    ByteReader* reader_;
    const std::uint8_t* base_ = nullptr;
    const std::uint8_t* at_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::int32_t count_;
  };

 private:
  // One field through a cursor made for it.
  template <class F>
  auto Write(F&& field) {
    Writer w(*this);
    if constexpr (std::is_void_v<decltype(field(w))>) {
      field(w);
      w.End();
    } else {
      auto result = field(w);
      w.End();
      return result;
    }
  }
  template <class F>
  auto Read(F&& field) {
    Reader r(*this);
    auto value = field(r);
    r.End();
    return value;
  }

 public:
  // --- Building and sending, one field per call ---
  void SetSendMsgType(std::uint16_t msgType) { m_send_msg_type = msgType; }
  std::uint16_t GetSendMsgType() const { return m_send_msg_type; }
  void WriteBegin() {
    m_send_msg_body_index = 0;
    m_write_count = 0;
  }
  // Inline: a message is built field by field, often many per frame.
  void WriteChar(std::uint8_t value) {
    Write([&](Writer& w) { w.WriteChar(value); });
  }
  void WriteUChar(std::uint8_t value) {
    Write([&](Writer& w) { w.WriteUChar(value); });
  }
  void WriteShort(std::int16_t value) {
    Write([&](Writer& w) { w.WriteShort(value); });
  }
  void WriteUShort(std::uint16_t value) {
    Write([&](Writer& w) { w.WriteUShort(value); });
  }
  void WriteInt(std::int32_t value) {
    Write([&](Writer& w) { w.WriteInt(value); });
  }
  void WriteUInt(std::uint32_t value) {
    Write([&](Writer& w) { w.WriteUInt(value); });
  }
  void WriteLL(std::int64_t value) {
    Write([&](Writer& w) { w.WriteLL(value); });
  }
  void WriteFloat(float value) {
    Write([&](Writer& w) { w.WriteFloat(value); });
  }
  void WriteDouble(double value) {
    Write([&](Writer& w) { w.WriteDouble(value); });
  }
  bool WriteStrN(std::optional<std::string_view> str, std::int32_t maxLen) {
    return Write([&](Writer& w) { return w.WriteStrN(str, maxLen); });
  }
  std::int32_t WriteStr(std::optional<std::string_view> str) {
    return Write([&](Writer& w) { return w.WriteStr(str); });
  }
  // Frames the body written so far and queues it on connection `netId`.
  bool Send(std::uint32_t netId);

  // --- Reading, one field per call ---
  void SetRecvMsg(std::uint16_t cmd, ByteReaderPtr reader);
  std::uint8_t ReadChar() {
    return Read([](Reader& r) { return r.ReadChar(); });
  }
  std::uint8_t ReadUChar() {
    return Read([](Reader& r) { return r.ReadUChar(); });
  }
  std::int16_t ReadShort() {
    return Read([](Reader& r) { return r.ReadShort(); });
  }
  std::uint16_t ReadUShort() {
    return Read([](Reader& r) { return r.ReadUShort(); });
  }
  std::int32_t ReadInt() {
    return Read([](Reader& r) { return r.ReadInt(); });
  }
  std::uint32_t ReadUInt() {
    return Read([](Reader& r) { return r.ReadUInt(); });
  }
  double ReadLL() {
    return Read([](Reader& r) { return r.ReadLL(); });
  }
  double ReadULL() {
    return Read([](Reader& r) { return r.ReadULL(); });
  }
  float ReadFloat() {
    return Read([](Reader& r) { return r.ReadFloat(); });
  }
  double ReadDouble() {
    return Read([](Reader& r) { return r.ReadDouble(); });
  }
  std::string ReadStrN(std::int32_t n) {
    return Read([n](Reader& r) { return r.ReadStrN(n); });
  }
  bool ReadResult() const { return m_read_result; }

  // --- For the connection layer, tests and benchmarks ---
  std::int32_t WritePosition() const { return m_send_msg_body_index; }
  std::int32_t WriteCount() const { return m_write_count; }
  std::int32_t ReadCount() const { return m_read_count; }
  const std::uint8_t* SendBuffer() const { return m_send_msg.data(); }
  const ByteReaderPtr& CurrentReader() const { return m_recv_buff_reader; }

 private:
  // `field` is the 1-based number of the field that did not fit.
  void WriteOverflow(const char* typeName, std::int32_t field);
  void WriteStrFailed(std::int32_t field);
  // `tooLong` for a width that does not fit, otherwise the text is longer than the width.
  void WriteStrNFailed(bool tooLong, std::int32_t field);
  [[noreturn]] static void ReadFailed(const char* op, std::size_t size, bool received, std::int32_t field,
                                      std::size_t left);
  [[noreturn]] static void ReadStrNFailed(std::int32_t n);

  // Part of the instance: allocated and zeroed once with it, reused for every message.
  std::array<std::uint8_t, MAX_MSG_LENGTH> m_send_msg{};
  std::int32_t m_send_msg_body_index = 0;
  std::int32_t m_write_count = 0;
  std::uint16_t m_send_msg_type = 0;
  ByteReaderPtr m_recv_buff_reader;
  std::int32_t m_read_count = 0;
  bool m_read_result = false;
};

}  // namespace Game
