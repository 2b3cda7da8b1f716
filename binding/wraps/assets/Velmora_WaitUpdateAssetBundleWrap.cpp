// The handle of a bundle update, as the script keeps it: its progress and speed.
#include "binding/glue/Glue.h"
#include "binding/wraps/assets/AssetsLua.h"

using namespace AssetsLua;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_WaitUpdateAssetBundleWrap,
  Lua::Class<UpdateHandle, void, "Velmora.WaitUpdateAssetBundle",
    Lua::Fn<"IsDone", +[](UpdateHandle& h) { return h->IsDone(); }>,
    Lua::Var<"keepWaiting", +[](UpdateHandle& h) { return h->keepWaiting(); }>,
    Lua::Var<"Error", +[](UpdateHandle& h) { return h->Error(); }>,
    Lua::Var<"Progress", +[](UpdateHandle& h) { return h->Progress(); }>,
    Lua::Var<"BytesDownloaded", +[](UpdateHandle& h) { return h->BytesDownloaded(); }>,
    Lua::Var<"ContentLength", +[](UpdateHandle& h) { return h->ContentLength(); }>,
    Lua::Var<"DownloadSpeed", +[](UpdateHandle& h) { return h->DownloadSpeed(); }>>)
// clang-format on
