// What the asset system knows of a bundle's cache state: its bundle name lists read as
// nil when empty.
#include "binding/glue/Glue.h"
#include "binding/wraps/assets/AssetsLua.h"

using namespace AssetsLua;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_AssetBundleInfoWrap,
  Lua::Class<Velmora::AssetBundleInfo, void, "Velmora.AssetBundleInfo",
    Lua::New<&Lua::Construct<Velmora::AssetBundleInfo>>,
    Lua::Fn<"__tostring", +[](Velmora::AssetBundleInfo& i) {
      return "cached " + std::to_string(i.CachedBundles.size()) + ", uncached " +
             std::to_string(i.UnCachedBundles.size()) + ", downloading " + std::to_string(i.DownloadingBundles.size());
    }>,
    Lua::Var<"CachedBundles", +[](Velmora::AssetBundleInfo& i) { return NamesOrNil{i.CachedBundles}; }>,
    Lua::Var<"UnCachedBundles", +[](Velmora::AssetBundleInfo& i) { return NamesOrNil{i.UnCachedBundles}; }>,
    Lua::Var<"DownloadingBundles", +[](Velmora::AssetBundleInfo& i) { return NamesOrNil{i.DownloadingBundles}; }>,
    Lua::Var<"IsCached", +[](Velmora::AssetBundleInfo& i) { return i.IsCached(); }>>)
// clang-format on
