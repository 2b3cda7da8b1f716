// The bundle manifest as the scripts see it: bundle names, dependencies and hashes.
#include "binding/glue/Glue.h"
#include "engine/assets/AssetBundle.h"

// clang-format off
VELMORA_LUA_WRAPPER(Engine_AssetBundleManifestWrap,
  Lua::Class<Engine::AssetBundleManifest, Engine::Object, "Engine.AssetBundleManifest",
    Lua::Fn<"GetAllAssetBundles", &Engine::AssetBundleManifest::GetAllAssetBundles>,
    Lua::Fn<"GetAllAssetBundlesWithVariant", &Engine::AssetBundleManifest::GetAllAssetBundlesWithVariant>,
    Lua::Fn<"GetAllDependencies", +[](Engine::AssetBundleManifest& m, std::string n) { return m.GetAllDependencies(n); }>,
    Lua::Fn<"GetDirectDependencies", +[](Engine::AssetBundleManifest& m, std::string n) { return m.GetDirectDependencies(n); }>,
    Lua::Fn<"GetAssetBundleHash", +[](Engine::AssetBundleManifest& m, std::string n) { return m.GetAssetBundleHash(n); }>>)
// clang-format on
