#pragma once
// The codec's tests start from the shared handler with an empty console and a fresh
// message of a known type, so the logged texts name that type.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "shell/net/MsgHandler.h"

namespace msgtest {

using Bytes = std::vector<std::uint8_t>;

// What has been written to the send buffer so far.
inline Bytes Written(const Game::MsgHandler& h) {
  return Bytes(h.SendBuffer(), h.SendBuffer() + h.WritePosition());
}

// Texts written once the buffer holds `used` bytes: each fits exactly or is refused whole.
struct TextAtTheEnd {
  int used;
  bool fixedWidth;  // WriteStrN with width 4, else WriteStr
  const char* text;
  bool written;
};
inline constexpr TextAtTheEnd kTextsAtTheEnd[] = {
    {Game::MsgHandler::MAX_MSG_LENGTH - 4, true, "ab", true},
    {Game::MsgHandler::MAX_MSG_LENGTH - 3, true, "ab", false},
    {Game::MsgHandler::MAX_MSG_LENGTH - 6, false, "ab", true},
    {Game::MsgHandler::MAX_MSG_LENGTH - 5, false, "ab", false},
    {Game::MsgHandler::MAX_MSG_LENGTH - 4, false, "", true},
    {Game::MsgHandler::MAX_MSG_LENGTH - 3, false, "", false},
    {Game::MsgHandler::MAX_MSG_LENGTH - 2, false, "", false},
    {Game::MsgHandler::MAX_MSG_LENGTH, false, "", false},
};

class MsgHandlerFixture : public ::testing::Test {
 protected:
  explicit MsgHandlerFixture(std::uint16_t sendType) : sendType_(sendType) {}
  void SetUp() override {
    Engine::Console::Clear();
    h = Game::MsgHandler::getInstance();
    h->SetSendMsgType(sendType_);
    h->WriteBegin();
  }
  void Install(Bytes body) { h->SetRecvMsg(1, std::make_shared<Game::ByteReader>(std::move(body))); }
  // Reads back what was written, as the next received message.
  void InstallWritten() { Install(Written(*h)); }

  Game::MsgHandler* h = nullptr;

 private:
  std::uint16_t sendType_;
};

}  // namespace msgtest
