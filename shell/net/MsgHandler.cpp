#include "shell/net/MsgHandler.h"

#include <bit>
#include <cstring>
#include <memory>

#include "engine/core/Debug.h"

namespace Game {

namespace {
std::string FieldError(const std::string& head, std::uint16_t msgType, std::int32_t field) {
  return head + ":msg_type[" + std::to_string(msgType) + "] error_field[" + std::to_string(field) + "]";
}
}  // namespace

MsgHandler* MsgHandler::getInstance() {
  // Lives for the whole process; never destroyed, so late users at exit stay safe.
  static MsgHandler* instance = new MsgHandler();
  return instance;
}

MsgHandler::MsgHandler() = default;

void MsgHandler::WriteBegin() {
  m_send_msg_body_index = 0;
  m_write_count = 0;
}

void MsgHandler::WriteOverflow(const char* typeName) {
  Engine::Debug::LogError(
      FieldError(std::string("LL_ERROR: MsgHandler::WRITENUM ") + typeName + " length error", m_send_msg_type,
                 m_write_count + 1));
}

std::int32_t MsgHandler::WriteStr(std::optional<std::string_view> str) {
  if (!str) return 0;
  const std::int64_t n = static_cast<std::int64_t>(str->size());
  if (static_cast<std::int64_t>(m_send_msg_body_index) + n + 4 > MAX_MSG_LENGTH) {
    Engine::Debug::LogError(
        FieldError("LL_ERROR: MsgHandler::WriteStr length error", m_send_msg_type, m_write_count + 1) + " 0");
    return 0;
  }
  WriteInt(static_cast<std::int32_t>(n));
  if (n) std::memcpy(m_send_msg.data() + m_send_msg_body_index, str->data(), static_cast<std::size_t>(n));
  m_send_msg_body_index += static_cast<std::int32_t>(n);
  return static_cast<std::int32_t>(n);
}

bool MsgHandler::WriteStrN(std::optional<std::string_view> str, std::int32_t maxLen) {
  if (!str || maxLen <= 0) return false;
  if (static_cast<std::int64_t>(m_send_msg_body_index) + maxLen > MAX_MSG_LENGTH) {
    Engine::Debug::LogError(
        FieldError("LL_ERROR: MsgHandler::WriteStrN length error", m_send_msg_type, m_write_count + 1) +
        " 0");
    return false;
  }
  const std::size_t n = str->size();
  if (n > static_cast<std::size_t>(maxLen)) {
    Engine::Debug::LogError(
        FieldError("LL_ERROR: MsgHandler::WriteStrN length error", m_send_msg_type, m_write_count + 1) +
        " 1");
    return false;
  }
  std::uint8_t* at = m_send_msg.data() + m_send_msg_body_index;
  if (n) std::memcpy(at, str->data(), n);
  std::memset(at + n, 0, static_cast<std::size_t>(maxLen) - n);
  m_send_msg_body_index += maxLen;
  ++m_write_count;
  return true;
}

namespace {
MsgHandler::Transport transport = nullptr;
}  // namespace

void MsgHandler::SetTransport(Transport t) { transport = t; }

bool MsgHandler::Send(std::uint32_t netId) {
  if (!transport) return false;
  return transport(netId, m_send_msg_type, m_send_msg, m_send_msg_body_index);
}

void MsgHandler::SetRecvMsg(std::uint16_t /*cmd*/, ByteReaderPtr reader) {
  if (m_recv_buff_reader && m_recv_buff_reader != reader) m_recv_buff_reader->Close();
  m_recv_buff_reader = std::move(reader);
  m_read_count = 0;
  m_read_result = true;
}

void MsgHandler::ReadFailed(const char* op, std::size_t size) const {
  if (!m_recv_buff_reader)
    throw MsgReadError(std::string("MsgHandler::") + op + ": no message has been received");
  throw MsgReadError(std::string("MsgHandler::") + op + ": read past the end of the message body (field " +
                     std::to_string(m_read_count + 1) + " needs " + std::to_string(size) + " bytes, " +
                     std::to_string(m_recv_buff_reader->Remaining()) + " left)");
}

std::string MsgHandler::ReadStrN(std::int32_t n) {
  if (n < 0) throw std::invalid_argument("MsgHandler::ReadStrN: negative length " + std::to_string(n));
  if (!m_recv_buff_reader) throw MsgReadError("MsgHandler::ReadStrN: no message has been received");
  std::string text = m_recv_buff_reader->ReadBytes(static_cast<std::size_t>(n));
  ++m_read_count;
  return text;
}

}  // namespace Game
