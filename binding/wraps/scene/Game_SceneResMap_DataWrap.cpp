// One scene's entry of the scene table: its main, important and unimportant levels.
#include "binding/glue/Glue.h"
#include "shell/scene/SceneResMap.h"

using Data = Game::SceneResMap::Data;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SceneResMap_DataWrap,
  Lua::Class<Data, void, "Game.SceneResMap.Data",
    Lua::New<&Lua::Construct<Data>>,
    Lua::Var<"main", &Data::main>,
    Lua::Var<"important", &Data::important>,
    Lua::Var<"unimportant", &Data::unimportant>,
    Lua::Var<"editor", &Data::editor>>)
// clang-format on
