// Resource naming as the scripts see it: paths, effect and skill ids to asset ids, and
// loads by path. Asset types are passed by name ("GameObject", "TextAsset", ...).
#include "binding/callbacks/CommonCallbacks.h"
#include "binding/glue/Glue.h"
#include "binding/wraps/assets/AssetsLua.h"
#include "framework/assets/ResManager.h"

using Velmora::AssetID;
using namespace AssetsLua;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ResManagerWrap,
  Lua::StaticLib<"Game.ResManager",
    Lua::Fn<"EffectIdToAssetId", &Game::ResManager::EffectIdToAssetId>,
    Lua::Fn<"SkillAssetIdToAssetId", &Game::ResManager::SkillAssetIdToAssetId>,
    Lua::Fn<"PathToAssetID", &Game::ResManager::PathToAssetID>,
    Lua::Fn<"PathToAssetBundleName", &Game::ResManager::PathToAssetBundleName>,
    Lua::Fn<"PathToAssetName", &Game::ResManager::PathToAssetName>,
    Lua::Fn<"SceneNameToBundleName", &Game::ResManager::SceneNameToBundleName>,
    Lua::Fn<"LoadObject", +[](std::string path, std::string type, ObjectCb cb) {
      Game::ResManager::LoadObject(path, AssetType(type), ObjectDone(std::move(cb)));
    }>,
    Lua::Fn<"LoadObjectByAssetID", +[](AssetID id, std::string type, ObjectCb cb) {
      Game::ResManager::LoadObjectByAssetID(id, AssetType(type), ObjectDone(std::move(cb)));
    }>,
    Lua::Fn<"LoadObjectSync", +[](std::string b, std::string a, std::string type) {
      return Game::ResManager::LoadObjectSync(b, a, AssetType(type));
    }>,
    Lua::Fn<"EditorHasBundle", &Game::ResManager::EditorHasBundle>>)
// clang-format on
