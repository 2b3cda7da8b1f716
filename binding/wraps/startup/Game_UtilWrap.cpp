// The small utilities the scripts call: hashing, Base64, restart and quit, bit operations.
#include "binding/glue/Glue.h"
#include "framework/core/Biter.h"
#include "framework/core/SmallComponents.h"
#include "framework/core/Util.h"

using Game::Biter;
using Game::Util;

VELMORA_LUA_WRAPPER(Game_UtilWrap,
  Lua::StaticLib<"Game.Util",
    Lua::Fn<"FileMd5", +[](const std::string& path) { return Util::FileMd5(path); }>,
    Lua::Fn<"StrMd5", +[](std::string_view text) { return Util::StrMd5(text); }>,
    Lua::Fn<"EncodeB64", +[](std::string_view text) { return Util::EncodeB64(text); }>,
    Lua::Fn<"DecodeB64", +[](std::string_view text) { return Util::DecodeB64(text); }>,
    Lua::Fn<"Reboot", &Util::Reboot>,
    Lua::Fn<"DeleteFloder", +[](const std::string& path) { Util::DeleteFloder(path); }>,
    Lua::Fn<"StopGame", &Util::StopGame>>)

VELMORA_LUA_WRAPPER(Game_BiterWrap,
  Lua::StaticLib<"Game.Biter",
    Lua::Fn<"_and", &Biter::_and>,
    Lua::Fn<"_or", &Biter::_or>,
    Lua::Fn<"_not", &Biter::_not>,
    Lua::Fn<"_xor", &Biter::_xor>,
    Lua::Fn<"_rshift", &Biter::_rshift>,
    Lua::Fn<"_lshift", &Biter::_lshift>>)

VELMORA_LUA_WRAPPER(Game_RunTimeDetailsWrap,
  Lua::StaticLib<"Game.RunTimeDetails",
    Lua::Var<"IsEditor", +[] { return Game::RunTimeDetails::IsEditor; }>,
    Lua::Var<"Platform", +[] { return Game::RunTimeDetails::Platform; }>,
    Lua::Var<"SimulateAssetBundle", +[] { return Game::RunTimeDetails::SimulateAssetBundle; }>,
    Lua::Var<"FullResPlayer", +[] { return Game::RunTimeDetails::FullResPlayer; }>>)
