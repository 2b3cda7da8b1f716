// A buff asset as the scripts hold it: only passed between the manager and players.
#include "battle/buff/BuffAsset.h"
#include "binding/glue/Glue.h"

// clang-format off
VELMORA_LUA_WRAPPER(Game_BuffAssetWrap,
  Lua::Class<Game::BuffAsset, Engine::Object, "Game.BuffAsset">)
// clang-format on
