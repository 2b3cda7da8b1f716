// A loaded bundle as the scripts see it. Asset types are passed by name
// ("GameObject", "TextAsset", ...).
#include "binding/glue/Glue.h"
#include "binding/wraps/assets/AssetsLua.h"
#include "engine/assets/AssetBundle.h"

using namespace AssetsLua;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_AssetBundleWrap,
  Lua::Class<Engine::AssetBundle, Engine::Object, "Engine.AssetBundle",
    Lua::Fn<"LoadAsset", +[](Engine::AssetBundle& b, std::string n, std::string type) {
      return b.LoadAsset(n, AssetType(type));
    }>,
    Lua::Fn<"Contains", +[](Engine::AssetBundle& b, std::string n) { return b.Contains(n); }>,
    Lua::Fn<"GetAllAssetNames", &Engine::AssetBundle::GetAllAssetNames>,
    Lua::Fn<"GetAllScenePaths", &Engine::AssetBundle::GetAllScenePaths>,
    Lua::Fn<"Unload", &Engine::AssetBundle::Unload>>)
// clang-format on
