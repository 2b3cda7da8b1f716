// The asset system's static facade as the scripts see it. Asset types are passed by
// name ("GameObject", "TextAsset", ...); a load handle is returned where the facade
// returns one, and nothing where a callback reports instead.
#include "binding/callbacks/CommonCallbacks.h"
#include "binding/glue/Glue.h"
#include "binding/wraps/assets/AssetsLua.h"
#include "framework/assets/BundleFileInfo.h"

using Velmora::AssetID;
using Velmora::AssetManager;
using namespace AssetsLua;

namespace {

using ErrorCb = Callbacks::System_Action_string;
using UpdateCb = Callbacks::Velmora_AssetManager_UpdateDelegate;

// Wraps a shared load handle for return to a script. The start-up and disposal calls convert their
// result to WaitHandle first, so those waits reach the scripts as one type; bundle, object and
// level loads keep the handle type that the facade returns.
template <class H>
Lua::Owned<H> Own(H h) {
  // The handle is tested before it is moved from. An empty one becomes a null pointer rather than
  // a heap object holding an empty shared_ptr. Otherwise the new heap object takes over the share
  // that h held, so the load object lives at least as long as that heap object does.
  return Lua::Owned<H>{h ? new H(std::move(h)) : nullptr};
}

// Adapts a script's error callback to the facade's type. The result is a callable function even
// when the script's callback is empty, so the facade cannot tell from it that nobody is listening.
AssetManager::ErrorCallback ErrorDone(ErrorCb cb) {
  // The closure owns the script callback, since the facade may call it after the binding that made
  // it has returned.
  return [cb = std::move(cb)](const std::string& e) {
    // An empty callback drops the report, error text included.
    if (cb) cb(e);
  };
}

}  // namespace

// clang-format off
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
              // The two callbacks treat empty differently: an empty update becomes a null
              // delegate, which the facade can test for, while an empty done becomes a function
              // that does nothing. The four UpdateBundle forms take one, two, three and four
              // arguments, so the count alone tells them apart.
              AssetManager::UpdateBundle(n, update ? AssetManager::UpdateDelegate(update) : nullptr, ErrorDone(std::move(done)));
            },
            +[](std::string n, std::string hash, UpdateCb update, ErrorCb done) {
              // Naming UpdateDelegate in the conditional gives its two branches a common type, as
              // nullptr then converts to it. The delegate gets a copy of update, whereas done is
              // moved.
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
              // The type name is resolved while the arguments are built, so an unknown one such as
              // "Texture" (the accepted text is "Texture2D") throws before the facade is entered:
              // no load starts and cb is not called.
              AssetManager::LoadObject(id, AssetType(type), ObjectDone(std::move(cb)));
            },
            +[](std::string b, std::string a, std::string type) { return Own(AssetManager::LoadObject(b, a, AssetType(type))); },
            +[](std::string b, std::string a, std::string type, ObjectCb cb) {
              // Two LoadObject forms take three arguments, (id, type, cb) and (b, a, type), and
              // differ by whether the first is an asset id or a string. This one alone takes four.
              AssetManager::LoadObject(b, a, AssetType(type), ObjectDone(std::move(cb)));
            }>,
    Lua::Fn<"LoadLevel",
            +[](AssetID id, int mode, bool sync) { return Own(AssetManager::LoadLevel(id, mode, sync)); },
            +[](AssetID id, int mode, bool sync, ErrorCb cb) {
              // The id is split into its bundle and asset names here, so this form makes the same
              // facade call as the five-argument one below. It shares its count of four with (b,
              // s, mode, sync), so the argument types must separate them: an AssetID followed by a
              // number here, two strings there.
              AssetManager::LoadLevel(id.BundleName(), id.AssetName(), mode, sync, ErrorDone(std::move(cb)));
            },
            +[](std::string b, std::string s, int mode, bool sync) { return Own(AssetManager::LoadLevel(b, s, mode, sync)); },
            +[](std::string b, std::string s, int mode, bool sync, ErrorCb cb) {
              // Nothing is returned to the script, so cb is its only report from this call. With
              // an empty cb the load is still requested, but its outcome is not passed on. mode
              // and sync go through unchanged and unchecked.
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
// clang-format on
