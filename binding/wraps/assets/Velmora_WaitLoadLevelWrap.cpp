// The handle of a level load, as the script keeps it.
#include "binding/glue/Glue.h"
#include "binding/wraps/assets/AssetsLua.h"

using namespace AssetsLua;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_WaitLoadLevelWrap,
  Lua::Class<LevelHandle, void, "Velmora.WaitLoadLevel",
    Lua::Fn<"IsDone", +[](LevelHandle& h) { return h->IsDone(); }>,
    Lua::Var<"keepWaiting", +[](LevelHandle& h) { return h->keepWaiting(); }>,
    Lua::Var<"Error", +[](LevelHandle& h) { return h->Error(); }>,
    Lua::Var<"levelName", +[](LevelHandle& h) { return h->levelName(); }>,
    Lua::Var<"assetbundleName", +[](LevelHandle& h) { return h->assetbundleName(); }>>)
// clang-format on
