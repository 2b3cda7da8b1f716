// A text the battle scripts share.
#include "binding/glue/Glue.h"
#include "shell/world/BattleData.h"

using Game::BattleDataLinker;

// clang-format off
VELMORA_LUA_WRAPPER(Game_BattleDataLinkerWrap,
  Lua::Class<BattleDataLinker, void, "Game.BattleDataLinker",
    Lua::New<&Lua::Construct<BattleDataLinker>>,
    Lua::Fn<"__tostring", +[](BattleDataLinker&) { return std::string("Game.BattleDataLinker"); }>,
    Lua::Var<"data", &BattleDataLinker::data>>)
// clang-format on
