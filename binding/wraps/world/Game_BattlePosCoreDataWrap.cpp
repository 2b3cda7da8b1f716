// Battle formation distances, read by the scripts.
#include "binding/glue/Glue.h"
#include "shell/world/BattleData.h"

using Game::BattlePosCoreData;

// clang-format off
VELMORA_LUA_WRAPPER(Game_BattlePosCoreDataWrap,
  Lua::Class<BattlePosCoreData, Engine::Object, "Game.BattlePosCoreData",
    Lua::New<&Lua::Construct<BattlePosCoreData>>,
    Lua::Var<"F2CDis", &BattlePosCoreData::F2CDis, Lua::kReadOnly>,
    Lua::Var<"B2FDis", &BattlePosCoreData::B2FDis, Lua::kReadOnly>,
    Lua::Var<"SideDis", &BattlePosCoreData::SideDis, Lua::kReadOnly>>)
// clang-format on
