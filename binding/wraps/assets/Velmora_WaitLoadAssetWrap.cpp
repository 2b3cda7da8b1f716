// The handle of a start-up or disposal wait (manifest, file information, bundle manager).
#include "binding/glue/Glue.h"
#include "binding/wraps/assets/AssetsLua.h"

using namespace AssetsLua;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_WaitLoadAssetWrap,
  Lua::Class<WaitHandle, void, "Velmora.WaitLoadAsset",
    Lua::Fn<"IsDone", +[](WaitHandle& h) { return h->IsDone(); }>,
    Lua::Var<"keepWaiting", +[](WaitHandle& h) { return h->keepWaiting(); }>,
    Lua::Var<"Error", +[](WaitHandle& h) { return h->Error(); }>>)
// clang-format on
