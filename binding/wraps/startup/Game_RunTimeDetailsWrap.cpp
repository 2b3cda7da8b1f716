// What the scripts may ask of the running client: editor or player, platform, bundles.
#include "binding/glue/Glue.h"
#include "framework/core/RunTimeDetails.h"

// clang-format off
VELMORA_LUA_WRAPPER(Game_RunTimeDetailsWrap,
  Lua::Class<Game::RunTimeDetails, void, "Game.RunTimeDetails",
    Lua::Fn<"FullResPlayer", &Game::RunTimeDetails::FullResPlayer>,
    Lua::New<&Lua::Construct<Game::RunTimeDetails>>,
    Lua::Fn<"__tostring", +[](Game::RunTimeDetails&) { return std::string("Game.RunTimeDetails"); }>,
    Lua::Var<"IsEditor", +[] { return Game::RunTimeDetails::IsEditor; }>,
    Lua::Var<"Platform", +[] { return Game::RunTimeDetails::Platform; }>,
    Lua::Var<"SimulateAssetBundle", +[] { return Game::RunTimeDetails::SimulateAssetBundle; }>>)
// clang-format on
