// The options the client was started with, as the scripts see them.
#include "binding/glue/Glue.h"
#include "shell/boot/ClientOptions.h"

// clang-format off
VELMORA_LUA_WRAPPER(Game_ClientOptionsWrap,
  Lua::StaticLib<"Game.ClientOptions",
    Lua::Fn<"Get", +[](const std::string& key) { return Game::ClientOptions::Get(key); }>,
    Lua::Fn<"Has", +[](const std::string& key) { return Game::ClientOptions::Has(key); }>>)
// clang-format on
