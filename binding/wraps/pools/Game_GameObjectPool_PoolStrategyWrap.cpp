// How long a pool keeps its objects and how many, as the scripts set it.
#include "binding/glue/Glue.h"
#include "framework/pools/GameObjectPool.h"

using Game::GameObjectPool;
using PoolStrategy = GameObjectPool::PoolStrategy;

// clang-format off
VELMORA_LUA_WRAPPER(Game_GameObjectPool_PoolStrategyWrap,
  Lua::Class<PoolStrategy, void, "Game.GameObjectPool.PoolStrategy",
    Lua::New<&Lua::Construct<PoolStrategy, int, int, int>>,
    Lua::Var<"CacheReleaseTime", &PoolStrategy::CacheReleaseTime>,
    Lua::Var<"CacheMinCount", &PoolStrategy::CacheMinCount>,
    Lua::Var<"PoolReleaseTime", &PoolStrategy::PoolReleaseTime>>)
// clang-format on
