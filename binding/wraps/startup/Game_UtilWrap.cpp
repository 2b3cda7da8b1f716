// The small utilities the scripts call: hashing, Base64, restart and quit.
#include "binding/glue/Glue.h"
#include "framework/core/Util.h"

using Game::Util;

// clang-format off
VELMORA_LUA_WRAPPER(Game_UtilWrap,
  Lua::StaticLib<"Game.Util",
    Lua::Fn<"FileMd5", +[](const std::string& path) { return Util::FileMd5(path); }>,
    Lua::Fn<"StrMd5", +[](std::string_view text) { return Util::StrMd5(text); }>,
    Lua::Fn<"EncodeB64", +[](std::string_view text) { return Util::EncodeB64(text); }>,
    Lua::Fn<"DecodeB64", +[](std::string_view text) { return Util::DecodeB64(text); }>,
    Lua::Fn<"Reboot", &Util::Reboot>,
    Lua::Fn<"DeleteFloder", +[](const std::string& path) { Util::DeleteFloder(path); }>,
    Lua::Fn<"StopGame", &Util::StopGame>>)
// clang-format on
