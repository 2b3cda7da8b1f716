#pragma once
// The one message codec the scripts build and read server messages through: a single
// send buffer filled field by field and handed to a connection, and a reader over the
// message that arrived last. Main thread only (scripts and the connection manager's
// per-frame delivery both run there).
//
// The codec knows no connection: the connection manager installs the way a built
// message leaves (SetTransport) when it is made.
//
// Writes that do not fit are refused with a logged line and leave the buffer as it was.
// Reads never run past the received body: they throw MsgReadError, which the Lua
// wrapper turns into a script error.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/net/ByteReader.h"

namespace Game {

class MsgReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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

  // --- Building and sending ---
  void SetSendMsgType(std::uint16_t msgType) { m_send_msg_type = msgType; }
  std::uint16_t GetSendMsgType() const { return m_send_msg_type; }
  void WriteBegin();
  // Inline: a message is built field by field, often many per frame.
  void WriteChar(std::uint8_t value) { WriteNum(value, "uint8"); }
  void WriteUChar(std::uint8_t value) { WriteNum(value, "uint8"); }
  void WriteShort(std::int16_t value) { WriteNum(value, "int16"); }
  void WriteUShort(std::uint16_t value) { WriteNum(value, "uint16"); }
  void WriteInt(std::int32_t value) { WriteNum(value, "int32"); }
  void WriteUInt(std::uint32_t value) { WriteNum(value, "uint32"); }
  void WriteLL(std::int64_t value) { WriteNum(value, "int64"); }
  void WriteFloat(float value) { WriteNum(value, "float"); }
  void WriteDouble(double value) { WriteNum(value, "double"); }
  // A fixed-width text padded with zero bytes; false (and nothing written) for no text,
  // a width of 0 or less, a width that does not fit, or a text longer than the width.
  // Inline like the numbers: an optional text passed to an out-of-line call goes
  // through memory, which stalled the numbers around it.
  bool WriteStrN(std::optional<std::string_view> str, std::int32_t maxLen) {
    if (!str || maxLen <= 0) return false;
    const std::int32_t at = m_send_msg_body_index;
    const std::int32_t count = m_write_count;
    const std::size_t n = str->size();
    if (maxLen > MAX_MSG_LENGTH - at || n > static_cast<std::size_t>(maxLen)) [[unlikely]] {
      WriteStrNFailed(maxLen > MAX_MSG_LENGTH - at);
      return false;
    }
    std::uint8_t* to = m_send_msg.data() + at;
    if (n) std::memcpy(to, str->data(), n);
    std::memset(to + n, 0, static_cast<std::size_t>(maxLen) - n);
    m_send_msg_body_index = at + maxLen;
    m_write_count = count + 1;
    return true;
  }
  // A 32-bit byte count and the text's bytes; the count written, 0 for no text or on failure.
  std::int32_t WriteStr(std::optional<std::string_view> str) {
    if (!str) return 0;
    const std::size_t n = str->size();
    if (static_cast<std::int64_t>(n) > std::int64_t{MAX_MSG_LENGTH} - 4 - m_send_msg_body_index)
        [[unlikely]] {
      WriteStrFailed();
      return 0;
    }
    WriteInt(static_cast<std::int32_t>(n));
    const std::int32_t at = m_send_msg_body_index;
    if (n) std::memcpy(m_send_msg.data() + at, str->data(), n);
    m_send_msg_body_index = at + static_cast<std::int32_t>(n);
    return static_cast<std::int32_t>(n);
  }
  // Frames the body written so far and queues it on connection `netId`.
  bool Send(std::uint32_t netId);

  // --- Reading ---
  void SetRecvMsg(std::uint16_t cmd, ByteReaderPtr reader);
  std::uint8_t ReadChar() { return ReadNum<std::uint8_t>("ReadChar"); }
  std::uint8_t ReadUChar() { return ReadNum<std::uint8_t>("ReadUChar"); }
  std::int16_t ReadShort() { return ReadNum<std::int16_t>("ReadShort"); }
  std::uint16_t ReadUShort() { return ReadNum<std::uint16_t>("ReadUShort"); }
  std::int32_t ReadInt() { return ReadNum<std::int32_t>("ReadInt"); }
  std::uint32_t ReadUInt() { return ReadNum<std::uint32_t>("ReadUInt"); }
  double ReadLL() { return static_cast<double>(ReadNum<std::int64_t>("ReadLL")); }
  // Reads two bytes, not eight: the server's peers send this field that way.
  double ReadULL() { return static_cast<double>(ReadNum<std::uint16_t>("ReadULL")); }
  float ReadFloat() { return ReadNum<float>("ReadFloat"); }
  double ReadDouble() { return ReadNum<double>("ReadDouble"); }
  // All `n` bytes as they are (zero padding included), fewer when the body ends first.
  std::string ReadStrN(std::int32_t n) {
    ByteReader* reader = m_recv_buff_reader.get();
    if (n < 0 || !reader) [[unlikely]]
      ReadStrNFailed(n);
    std::string text = reader->ReadBytes(static_cast<std::size_t>(n));
    ++m_read_count;
    return text;
  }
  bool ReadResult() const { return m_read_result; }

  // --- For the connection layer, tests and benchmarks ---
  std::int32_t WritePosition() const { return m_send_msg_body_index; }
  std::int32_t WriteCount() const { return m_write_count; }
  std::int32_t ReadCount() const { return m_read_count; }
  const std::uint8_t* SendBuffer() const { return m_send_msg.data(); }
  const ByteReaderPtr& CurrentReader() const { return m_recv_buff_reader; }

 private:
  template <class T>
  void WriteNum(T value, const char* typeName) {
    // Position and count are read into locals before the bytes go in and stored after
    // them: a byte store may alias any member, so a member read after it would be
    // reloaded from memory, and the next field's read would wait on this field's store.
    // Stored last, the compiler keeps both in registers from one field to the next.
    // The position never exceeds the capacity, so this cannot wrap.
    const std::int32_t at = m_send_msg_body_index;
    const std::int32_t count = m_write_count;
    if (at > MAX_MSG_LENGTH - static_cast<std::int32_t>(sizeof(T))) [[unlikely]] {
      WriteOverflow(typeName);
      return;
    }
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
      for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
    }
    std::memcpy(m_send_msg.data() + at, raw, sizeof(T));
    m_send_msg_body_index = at + static_cast<std::int32_t>(sizeof(T));
    m_write_count = count + 1;
  }
  template <class T>
  T ReadNum(const char* op) {
    T value{};
    ByteReader* reader = m_recv_buff_reader.get();
    if (!reader || !reader->Read(value)) [[unlikely]]
      ReadFailed(op, sizeof(T));
    ++m_read_count;
    return value;
  }
  void WriteOverflow(const char* typeName);
  void WriteStrFailed();
  // `tooLong` for a width that does not fit, otherwise the text is longer than the width.
  void WriteStrNFailed(bool tooLong);
  [[noreturn]] void ReadFailed(const char* op, std::size_t size) const;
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
