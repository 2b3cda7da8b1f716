// The message codec as the scripts see it. Numbers arrive as Lua numbers and are
// converted to each field's width; a read past the received body, or before any
// message, raises a Lua error with the codec's text. A received body handed in from
// Lua (SetRecvMsg) is the message's bytes as a Lua string.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "binding/glue/Glue.h"
#include "shell/net/MsgHandler.h"

using Game::MsgHandler;

namespace {
std::optional<std::string_view> View(const std::optional<std::string>& s) {
  return s ? std::optional<std::string_view>(*s) : std::nullopt;
}
}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Game_MsgHandlerWrap,
  Lua::Class<MsgHandler, void, "Game.MsgHandler",
    Lua::Fn<"getInstance", &MsgHandler::getInstance>,
    Lua::Fn<"SetRecvMsg", +[](MsgHandler& h, std::uint16_t cmd, std::string_view bytes) {
      h.SetRecvMsg(cmd, std::make_shared<Game::ByteReader>(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    }>,
    Lua::Fn<"ReadChar", &MsgHandler::ReadChar>,
    Lua::Fn<"ReadUChar", &MsgHandler::ReadUChar>,
    Lua::Fn<"ReadShort", &MsgHandler::ReadShort>,
    Lua::Fn<"ReadUShort", &MsgHandler::ReadUShort>,
    Lua::Fn<"ReadInt", &MsgHandler::ReadInt>,
    Lua::Fn<"ReadUInt", &MsgHandler::ReadUInt>,
    Lua::Fn<"ReadLL", &MsgHandler::ReadLL>,
    Lua::Fn<"ReadULL", &MsgHandler::ReadULL>,
    Lua::Fn<"ReadFloat", &MsgHandler::ReadFloat>,
    Lua::Fn<"ReadDouble", &MsgHandler::ReadDouble>,
    Lua::Fn<"ReadStrN", &MsgHandler::ReadStrN>,
    Lua::Fn<"ReadResult", &MsgHandler::ReadResult>,
    Lua::Fn<"GetSendMsgType", &MsgHandler::GetSendMsgType>,
    Lua::Fn<"SetSendMsgType", &MsgHandler::SetSendMsgType>,
    Lua::Fn<"WriteBegin", &MsgHandler::WriteBegin>,
    Lua::Fn<"WriteChar", &MsgHandler::WriteChar>,
    Lua::Fn<"WriteUChar", &MsgHandler::WriteUChar>,
    Lua::Fn<"WriteShort", &MsgHandler::WriteShort>,
    Lua::Fn<"WriteUShort", &MsgHandler::WriteUShort>,
    Lua::Fn<"WriteInt", &MsgHandler::WriteInt>,
    Lua::Fn<"WriteUInt", &MsgHandler::WriteUInt>,
    Lua::Fn<"WriteLL", &MsgHandler::WriteLL>,
    Lua::Fn<"WriteFloat", &MsgHandler::WriteFloat>,
    Lua::Fn<"WriteDouble", &MsgHandler::WriteDouble>,
    Lua::Fn<"WriteStrN", +[](MsgHandler& h, std::optional<std::string> s, std::int32_t maxLen) {
      return h.WriteStrN(View(s), maxLen);
    }>,
    Lua::Fn<"WriteStr", +[](MsgHandler& h, std::optional<std::string> s) { return h.WriteStr(View(s)); }>,
    Lua::Fn<"Send", &MsgHandler::Send>>)
// clang-format on
