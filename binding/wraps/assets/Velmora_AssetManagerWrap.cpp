// The asset system as the scripts see it: the static facade, its load handles and
// bundle information, asset ids, resource naming, packaged files and version tags.
// Asset types are passed by name ("GameObject", "TextAsset", ...); a load handle is
// returned where the facade returns one, and nothing where a callback reports instead.
#include <stdexcept>

#include "binding/callbacks/CallbackTypes.h"
#include "binding/glue/Glue.h"
#include "binding/wraps/assets/AssetsLua.h"
#include "engine/assets/AssetBundle.h"
#include "framework/assets/BundleFileInfo.h"
#include "framework/assets/ResManager.h"
#include "framework/assets/StreamingAssets.h"

using Velmora::AssetID;
using Velmora::AssetManager;
using namespace AssetsLua;

namespace AssetsLua {

std::type_index AssetType(const std::string& name) {
  if (name == "Object") return typeid(Engine::Object);
  if (name == "GameObject") return typeid(Engine::GameObject);
  if (name == "TextAsset") return typeid(Engine::TextAsset);
  if (name == "Material") return typeid(Engine::Material);
  if (name == "Texture2D") return typeid(Engine::Texture2D);
  if (name == "AssetBundleManifest") return typeid(Engine::AssetBundleManifest);
  throw std::invalid_argument("unknown asset type: " + name);
}

}  // namespace AssetsLua

namespace {

using ObjectCb = Callbacks::System_Action_Engine_Object_string;
using ErrorCb = Callbacks::System_Action_string;
using UpdateCb = Callbacks::Velmora_AssetManager_UpdateDelegate;

template <class H>
Lua::Owned<H> Own(H h) {
  return Lua::Owned<H>{h ? new H(std::move(h)) : nullptr};
}

AssetManager::ObjectCallback ObjectDone(ObjectCb cb) {
  return [cb = std::move(cb)](Engine::Object* o, const std::string& e) {
    if (cb) cb(o, e);
  };
}
AssetManager::ErrorCallback ErrorDone(ErrorCb cb) {
  return [cb = std::move(cb)](const std::string& e) {
    if (cb) cb(e);
  };
}

}  // namespace

VELMORA_LUA_WRAPPER(Velmora_AssetIDWrap,
  Lua::Class<AssetID, void, "Velmora.AssetID",
    Lua::New<+[](std::string bundle, std::string asset) { return AssetID(std::move(bundle), std::move(asset)); }>,
    Lua::Fn<"IsEmpty", &AssetID::IsEmpty>,
    Lua::Fn<"ToString", &AssetID::ToString>,
    Lua::Fn<"__tostring", +[](AssetID& id) { return id.ToString(); }>,
    Lua::Fn<"Equals", +[](AssetID& id, AssetID other) { return id.Equals(other); }>,
    Lua::Fn<"__eq", +[](AssetID& id, AssetID other) { return id.Equals(other); }>,
    Lua::Var<"BundleName", &AssetID::BundleName>,
    Lua::Var<"AssetName", &AssetID::AssetName>,
    Lua::Var<"Empty", +[] { return AssetID::Empty; }>>)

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

VELMORA_LUA_WRAPPER(Velmora_WaitLoadObjectWrap,
  Lua::Class<ObjectHandle, void, "Velmora.WaitLoadObject",
    Lua::Fn<"GetObject", +[](ObjectHandle& h) { return h->GetObject(); }>,
    Lua::Fn<"IsDone", +[](ObjectHandle& h) { return h->IsDone(); }>,
    Lua::Var<"keepWaiting", +[](ObjectHandle& h) { return h->keepWaiting(); }>,
    Lua::Var<"Error", +[](ObjectHandle& h) { return h->Error(); }>>)

VELMORA_LUA_WRAPPER(Velmora_WaitLoadLevelWrap,
  Lua::Class<LevelHandle, void, "Velmora.WaitLoadLevel",
    Lua::Fn<"IsDone", +[](LevelHandle& h) { return h->IsDone(); }>,
    Lua::Var<"keepWaiting", +[](LevelHandle& h) { return h->keepWaiting(); }>,
    Lua::Var<"Error", +[](LevelHandle& h) { return h->Error(); }>,
    Lua::Var<"levelName", +[](LevelHandle& h) { return h->levelName(); }>,
    Lua::Var<"assetbundleName", +[](LevelHandle& h) { return h->assetbundleName(); }>>)

VELMORA_LUA_WRAPPER(Velmora_WaitUpdateAssetBundleWrap,
  Lua::Class<UpdateHandle, void, "Velmora.WaitUpdateAssetBundle",
    Lua::Fn<"IsDone", +[](UpdateHandle& h) { return h->IsDone(); }>,
    Lua::Var<"keepWaiting", +[](UpdateHandle& h) { return h->keepWaiting(); }>,
    Lua::Var<"Error", +[](UpdateHandle& h) { return h->Error(); }>,
    Lua::Var<"Progress", +[](UpdateHandle& h) { return h->Progress(); }>,
    Lua::Var<"BytesDownloaded", +[](UpdateHandle& h) { return h->BytesDownloaded(); }>,
    Lua::Var<"ContentLength", +[](UpdateHandle& h) { return h->ContentLength(); }>,
    Lua::Var<"DownloadSpeed", +[](UpdateHandle& h) { return h->DownloadSpeed(); }>>)

VELMORA_LUA_WRAPPER(Velmora_WaitLoadAssetWrap,
  Lua::Class<WaitHandle, void, "Velmora.WaitLoadAsset",
    Lua::Fn<"IsDone", +[](WaitHandle& h) { return h->IsDone(); }>,
    Lua::Var<"keepWaiting", +[](WaitHandle& h) { return h->keepWaiting(); }>,
    Lua::Var<"Error", +[](WaitHandle& h) { return h->Error(); }>>)

VELMORA_LUA_WRAPPER(Engine_AssetBundleManifestWrap,
  Lua::Class<Engine::AssetBundleManifest, Engine::Object, "Engine.AssetBundleManifest",
    Lua::Fn<"GetAllAssetBundles", &Engine::AssetBundleManifest::GetAllAssetBundles>,
    Lua::Fn<"GetAllAssetBundlesWithVariant", &Engine::AssetBundleManifest::GetAllAssetBundlesWithVariant>,
    Lua::Fn<"GetAllDependencies", +[](Engine::AssetBundleManifest& m, std::string n) { return m.GetAllDependencies(n); }>,
    Lua::Fn<"GetDirectDependencies", +[](Engine::AssetBundleManifest& m, std::string n) { return m.GetDirectDependencies(n); }>,
    Lua::Fn<"GetAssetBundleHash", +[](Engine::AssetBundleManifest& m, std::string n) { return m.GetAssetBundleHash(n); }>>)

VELMORA_LUA_WRAPPER(Engine_AssetBundleWrap,
  Lua::Class<Engine::AssetBundle, Engine::Object, "Engine.AssetBundle",
    Lua::Fn<"LoadAsset", +[](Engine::AssetBundle& b, std::string n, std::string type) {
      return b.LoadAsset(n, AssetType(type));
    }>,
    Lua::Fn<"Contains", +[](Engine::AssetBundle& b, std::string n) { return b.Contains(n); }>,
    Lua::Fn<"GetAllAssetNames", &Engine::AssetBundle::GetAllAssetNames>,
    Lua::Fn<"GetAllScenePaths", &Engine::AssetBundle::GetAllScenePaths>,
    Lua::Fn<"Unload", &Engine::AssetBundle::Unload>>)

VELMORA_LUA_WRAPPER(Engine_TextAssetWrap,
  Lua::Class<Engine::TextAsset, Engine::Object, "Engine.TextAsset",
    Lua::Var<"text", &Engine::TextAsset::text>,
    // A loaded object reaches the scripts as an engine object; this views it as text.
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<Engine::TextAsset*>(o); }>>)

VELMORA_LUA_WRAPPER(Velmora_AssetManagerWrap,
  Lua::StaticLib<"Velmora.AssetManager",
    Lua::Fn<"GetABItemDetails", &AssetManager::GetABItemDetails>,
    Lua::Fn<"ClearCache", &AssetManager::ClearCache>,
    Lua::Fn<"Dispose", +[] { return Own(WaitHandle(AssetManager::Dispose())); }>,
    Lua::Fn<"ReleaseAllBundles", &AssetManager::ReleaseAllBundles>,
    Lua::Fn<"ReleaseAllBundlesWithoutFI", &AssetManager::ReleaseAllBundlesWithoutFI>,
    Lua::Fn<"LoadVersion", &AssetManager::LoadVersion>,
    Lua::Fn<"CalculateVersion", +[] { return AssetManager::CalculateVersion(); }>,
    Lua::Fn<"AddResidentBundlePrefix", &AssetManager::AddResidentBundlePrefix>,
    Lua::Fn<"SaveVersion", &AssetManager::SaveVersion>,
    Lua::Fn<"LoadLocalManifest", +[](std::string n) { return Own(WaitHandle(AssetManager::LoadLocalManifest(n))); }>,
    Lua::Fn<"LoadRemoteManifest",
            +[](std::string n) { return Own(WaitHandle(AssetManager::LoadRemoteManifest(n))); },
            +[](std::string n, ErrorCb cb) { AssetManager::LoadRemoteManifest(n, ErrorDone(std::move(cb))); }>,
    Lua::Fn<"LoadBundleFileInfo", +[] { return Own(WaitHandle(AssetManager::LoadBundleFileInfo())); },
            +[](ErrorCb cb) { AssetManager::LoadBundleFileInfo(ErrorDone(std::move(cb))); }>,
    Lua::Fn<"LoadLocalBundleFileInfo", &AssetManager::LoadLocalBundleFileInfo>,
    Lua::Fn<"IsVersionCached", +[](std::string n) { return AssetManager::IsVersionCached(n); },
            +[](std::string n, std::string hash) { return AssetManager::IsVersionCached(n, hash); }>,
    Lua::Fn<"UpdateBundle",
            +[](std::string n) { return Own(AssetManager::UpdateBundle(n)); },
            +[](std::string n, std::string hash) { return Own(AssetManager::UpdateBundle(n, hash)); },
            +[](std::string n, UpdateCb update, ErrorCb done) {
              AssetManager::UpdateBundle(n, update ? AssetManager::UpdateDelegate(update) : nullptr, ErrorDone(std::move(done)));
            },
            +[](std::string n, std::string hash, UpdateCb update, ErrorCb done) {
              AssetManager::UpdateBundle(n, hash, update ? AssetManager::UpdateDelegate(update) : nullptr,
                                         ErrorDone(std::move(done)));
            }>,
    Lua::Fn<"LoadBundleSync", +[](std::string n) { return AssetManager::LoadBundleSync(n); }>,
    Lua::Fn<"LoadObjectSync",
            +[](AssetID id, std::string type) { return AssetManager::LoadObjectSync(id, AssetType(type)); },
            +[](std::string b, std::string a, std::string type) { return AssetManager::LoadObjectSync(b, a, AssetType(type)); }>,
    Lua::Fn<"LoadObject",
            +[](AssetID id, std::string type) { return Own(AssetManager::LoadObject(id, AssetType(type))); },
            +[](AssetID id, std::string type, ObjectCb cb) {
              AssetManager::LoadObject(id, AssetType(type), ObjectDone(std::move(cb)));
            },
            +[](std::string b, std::string a, std::string type) { return Own(AssetManager::LoadObject(b, a, AssetType(type))); },
            +[](std::string b, std::string a, std::string type, ObjectCb cb) {
              AssetManager::LoadObject(b, a, AssetType(type), ObjectDone(std::move(cb)));
            }>,
    Lua::Fn<"LoadLevel",
            +[](AssetID id, int mode, bool sync) { return Own(AssetManager::LoadLevel(id, mode, sync)); },
            +[](AssetID id, int mode, bool sync, ErrorCb cb) {
              AssetManager::LoadLevel(id.BundleName(), id.AssetName(), mode, sync, ErrorDone(std::move(cb)));
            },
            +[](std::string b, std::string s, int mode, bool sync) { return Own(AssetManager::LoadLevel(b, s, mode, sync)); },
            +[](std::string b, std::string s, int mode, bool sync, ErrorCb cb) {
              AssetManager::LoadLevel(b, s, mode, sync, ErrorDone(std::move(cb)));
            }>,
    Lua::Fn<"GetBundleInfo", +[](std::string n) { return Lua::Owned<Velmora::AssetBundleInfo>{new Velmora::AssetBundleInfo(AssetManager::GetBundleInfo(n))}; }>,
    Lua::Fn<"GetBundleSize", &AssetManager::GetBundleSize>,
    Lua::Fn<"GetBundleMd5", &AssetManager::GetBundleMd5>,
    Lua::Fn<"UnloadAsseBundle", &AssetManager::UnloadAsseBundle>,
    Lua::Fn<"UnloadAsseBundleImmediate", &AssetManager::UnloadAsseBundleImmediate>,
    Lua::Var<"CachePath", &AssetManager::CachePath>,
    Lua::Var<"ABCount", &AssetManager::ABCount>,
    Lua::Var<"DownloadingURL", &AssetManager::DownloadingURL, &AssetManager::SetDownloadingURL>,
    Lua::Var<"UnusedBundleAutoReleaseTime", &AssetManager::UnusedBundleAutoReleaseTime,
             &AssetManager::SetUnusedBundleAutoReleaseTime>,
    Lua::Var<"ReleaseDependenciesBundle", &AssetManager::ReleaseDependenciesBundle,
             &AssetManager::SetReleaseDependenciesBundle>,
    Lua::Var<"DownloadWorkerCount", &AssetManager::DownloadWorkerCount, &AssetManager::SetDownloadWorkerCount>,
    Lua::Var<"DefualtUrlVariant", +[] { return Velmora::BundleDownloadRequest::DefualtUrlVariant(); },
             &AssetManager::SetDefualtUrlVariant>,
    Lua::Var<"IgnoreHashCheck", &AssetManager::IgnoreHashCheck, &AssetManager::SetIgnoreHashCheck>,
    Lua::Var<"ActiveVariants", &AssetManager::ActiveVariants, &AssetManager::SetActiveVariants>,
    Lua::Var<"Manifest", &AssetManager::Manifest>,
    Lua::Var<"HasManifest", &AssetManager::HasManifest>,
    Lua::Event<"DownloadStartEvent", &Velmora::BundleDownloadQueue::startEvent>,
    Lua::Event<"DownloadFinishEvent", &Velmora::BundleDownloadQueue::finishEvent>>)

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

VELMORA_LUA_WRAPPER(Game_VersionTagWrap,
  Lua::StaticLib<"Game.VersionTag",
    Lua::Fn<"HasTag", &Game::VersionTag::HasTag>,
    Lua::Var<"vesionTag", +[] { return Game::VersionTag::Tags(); }, &Game::VersionTag::SetVesionTag>>)

VELMORA_LUA_WRAPPER(Velmora_StreamingAssetsWrap,
  Lua::StaticLib<"Velmora.StreamingAssets",
    Lua::Fn<"ReadAllText", &Velmora::StreamingAssets::ReadAllText>,
    Lua::Fn<"ReadAllBytes", +[](std::string p) { return Velmora::StreamingAssets::ReadAllBytes(p); }>,
    Lua::Fn<"Existed", &Velmora::StreamingAssets::Existed>,
    Lua::Fn<"GetPhysicPath", &Velmora::StreamingAssets::GetPhysicPath>,
    Lua::Fn<"FindFileStartWith", &Velmora::StreamingAssets::FindFileStartWith>,
    Lua::Var<"FileByteOffset", &Velmora::StreamingAssets::FileByteOffset>>)
