/*
 * Holds the codec's shared instance, its failure reports and the two ends where messages leave and
 * arrive. The cursors call the failure functions with the field's 1-based number: refused writes
 * log and return, failed reads throw. Send passes the built body to the installed transport, and
 * SetRecvMsg puts the next message under the readers.
 */
#include "shell/net/MsgHandler.h"

#include <bit>
#include <cstring>
#include <memory>

#include "engine/core/Debug.h"

namespace Game {

namespace {
// Gives, for head "X", type 7 and field 3, "X:msg_type[7] error_field[3]".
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

void MsgHandler::WriteOverflow(const char* typeName, std::int32_t field) {
  Engine::Debug::LogError(FieldError(
      std::string("LL_ERROR: MsgHandler::WRITENUM ") + typeName + " length error", m_send_msg_type, field));
}

void MsgHandler::WriteStrFailed(std::int32_t field) {
  Engine::Debug::LogError(FieldError("LL_ERROR: MsgHandler::WriteStr length error", m_send_msg_type, field) +
                          " 0");
}

void MsgHandler::WriteStrNFailed(bool tooLong, std::int32_t field) {
  // The trailing digit tells the causes apart: 0 for a width that exceeds the space left, 1 for a
  // text longer than its width. If both hold, 0 is logged.
  Engine::Debug::LogError(FieldError("LL_ERROR: MsgHandler::WriteStrN length error", m_send_msg_type, field) +
                          (tooLong ? " 0" : " 1"));
}

namespace {
MsgHandler::Transport transport = nullptr;
}  // namespace

void MsgHandler::SetTransport(Transport t) { transport = t; }

bool MsgHandler::Send(std::uint32_t netId) {
  if (!transport) return false;
  // The whole buffer goes along with the count of bytes written. The position is not reset, so the
  // same body can be sent again until WriteBegin.
  return transport(netId, m_send_msg_type, m_send_msg, m_send_msg_body_index);
}

void MsgHandler::SetRecvMsg(std::uint16_t /*cmd*/, ByteReaderPtr reader) {
  // Closing frees the old message's bytes, so views from ReadStrNView end here. The same reader
  // passed again stays open and keeps its position; only the field count restarts.
  if (m_recv_buff_reader && m_recv_buff_reader != reader) m_recv_buff_reader->Close();
  m_recv_buff_reader = std::move(reader);
  m_read_count = 0;
  m_read_result = true;
}

void MsgHandler::ReadFailed(const char* op, std::size_t size, bool received, std::int32_t field,
                            std::size_t left) {
  // With no reader the cursor's pointers are all null, so the first number read finds zero bytes
  // left and ends here.
  if (!received) throw MsgReadError(std::string("MsgHandler::") + op + ": no message has been received");
  throw MsgReadError(std::string("MsgHandler::") + op + ": read past the end of the message body (field " +
                     std::to_string(field) + " needs " + std::to_string(size) + " bytes, " +
                     std::to_string(left) + " left)");
}

void MsgHandler::ReadStrNFailed(std::int32_t n) {
  if (n < 0) throw std::invalid_argument("MsgHandler::ReadStrN: negative length " + std::to_string(n));
  throw MsgReadError("MsgHandler::ReadStrN: no message has been received");
}

}  // namespace Game
