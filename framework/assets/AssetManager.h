/*
 * Offers asset loading in three styles: handles that the caller polls, callbacks that run when a
 * load ends, and synchronous calls that return the result directly. The usual order is to load a
 * manifest and the bundle file information, update bundles against the known hashes, and then load
 * objects and levels. The overloads taking an AssetID only unpack it into a bundle name and an
 * asset name. Every asynchronous call depends on the frame event to make progress, so blocking the
 * main thread on a handle would never see it finish.
 */
#pragma once
// The one static entry point of the asset system for the game, its pools and its
// scripts. It owns the whole stack, built on first use: the cache store, the download
// queue and bundle provider, the bundle manager, the pending load handles and the
// yield actions. A per-frame pump on the scheduler's frame event drives it. A fresh
// world (World::Reset) gives a fresh, empty stack. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Action.h"
#include "engine/core/Delegate.h"
#include "engine/core/Scene.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/AssetID.h"
#include "framework/assets/WaitLoad.h"

namespace Velmora {

// Has no instance state: every member is static and the private Stack holds the data, which keeps
// its layout out of this header.
class AssetManager {
 public:
  using ObjectCallback = std::function<void(Engine::Object*, const std::string& error)>;
  using ErrorCallback = std::function<void(const std::string& error)>;
  // progress 0..1, download speed (bytes per second), bytes downloaded, content length
  using UpdateDelegate = Engine::Delegate<"Velmora.AssetManager.UpdateDelegate", void(float, int, int, int)>;

  // Settings and queries.
  static std::string CachePath();
  static std::string DownloadingURL();
  // Kept by the download request class and not by the stack, so it can be set before anything else
  // here is used.
  static void SetDownloadingURL(const std::string& url);
  static void SetDefualtUrlVariant(const std::string& v);
  static int DownloadWorkerCount();
  static void SetDownloadWorkerCount(int n);
  static float UnusedBundleAutoReleaseTime();
  static void SetUnusedBundleAutoReleaseTime(float seconds);
  static bool ReleaseDependenciesBundle();
  static void SetReleaseDependenciesBundle(bool v);
  static bool IgnoreHashCheck();
  static void SetIgnoreHashCheck(bool v);
  static std::vector<std::string> ActiveVariants();
  static void SetActiveVariants(std::vector<std::string> variants);
  static Engine::AssetBundleManifest* Manifest();
  static bool HasManifest();
  static int ABCount();
  static std::string GetABItemDetails();
  // These events live in the queue class, so subscribing does not build the stack. A world reset
  // clears their subscribers once the stack exists, so listeners must subscribe again afterwards.
  static Engine::Action<std::string>& DownloadStartEvent() { return BundleDownloadQueue::startEvent; }
  static Engine::Action<std::string>& DownloadFinishEvent() { return BundleDownloadQueue::finishEvent; }
  // (URL, failure or empty): how each download ended, right after DownloadFinishEvent.
  static Engine::Action<std::string, std::string>& DownloadOutcomeEvent() {
    return BundleDownloadQueue::outcomeEvent;
  }
  static AssetBundleInfo GetBundleInfo(const std::string& name);
  static std::string GetBundleMd5(const std::string& name);
  static int GetBundleSize(const std::string& name);
  // Checks against the hash from GetBundleMd5; a bundle with no known hash gives false.
  static bool IsVersionCached(const std::string& name);
  static bool IsVersionCached(const std::string& name, const std::string& hash);
  // Gives back one use of the bundle, such as the one LoadBundleSync leaves with its caller.
  static bool UnloadAsseBundle(const std::string& name);
  static bool UnloadAsseBundleImmediate(const std::string& name);
  static void AddResidentBundlePrefix(const std::string& prefix);
  static void ReleaseAllBundles();
  static void ReleaseAllBundlesWithoutFI();
  static void ClearCache();
  static std::string LoadVersion();
  static void SaveVersion(const std::string& text);
  static std::string CalculateVersion();

  // Start-up.
  static std::shared_ptr<WaitLoadManifest> LoadLocalManifest(const std::string& manifestBundleName);
  // Returns null when the load cannot start, unlike LoadObject and LoadLevel, so check the result
  // before polling.
  static std::shared_ptr<WaitLoadManifest> LoadRemoteManifest(const std::string& manifestBundleName);
  // The callback is called without a check for being empty, so it must be set. It waits at least
  // one frame when the load could not start.
  static void LoadRemoteManifest(const std::string& manifestBundleName, ErrorCallback completion);
  // The handle is not advanced by the pump; the caller has to poll it until it ends.
  static std::shared_ptr<WaitLoadBundleFileInfo> LoadBundleFileInfo();
  static void LoadBundleFileInfo(ErrorCallback completion);
  // Reads only the cached copy, before returning, and starts no download.
  static void LoadLocalBundleFileInfo();
  static std::shared_ptr<WaitUpdateAssetBundle> UpdateBundle(const std::string& name);
  static std::shared_ptr<WaitUpdateAssetBundle> UpdateBundle(const std::string& name,
                                                             const std::string& hash);
  // Either callback may be empty. The hash is looked up now, so file information loaded later does
  // not affect an update already started.
  static void UpdateBundle(const std::string& name, UpdateDelegate progress, ErrorCallback completion);
  static void UpdateBundle(const std::string& name, const std::string& hash, UpdateDelegate progress,
                           ErrorCallback completion);

  // Loads.
  static std::shared_ptr<WaitLoadObject> LoadObject(const std::string& bundleName,
                                                    const std::string& assetName, std::type_index type);
  static std::shared_ptr<WaitLoadObject> LoadObject(const AssetID& id, std::type_index type) {
    return LoadObject(id.BundleName(), id.AssetName(), type);
  }
  // The callback may run before this returns if the load fails at once. The object is null on
  // failure, with the reason in the second argument.
  static void LoadObject(const std::string& bundleName, const std::string& assetName, std::type_index type,
                         ObjectCallback completion);
  static void LoadObject(const AssetID& id, std::type_index type, ObjectCallback completion) {
    LoadObject(id.BundleName(), id.AssetName(), type, std::move(completion));
  }
  // Returns null when the bundle cannot be opened. The bundle use is given back before returning.
  static Engine::Object* LoadObjectSync(const std::string& bundleName, const std::string& assetName,
                                        std::type_index type);
  static Engine::Object* LoadObjectSync(const AssetID& id, std::type_index type) {
    return LoadObjectSync(id.BundleName(), id.AssetName(), type);
  }
  // The caller owns one use of the returned bundle and must give it back with UnloadAsseBundle.
  static Engine::AssetBundle* LoadBundleSync(const std::string& name);
  static std::shared_ptr<WaitLoadLevel> LoadLevel(const std::string& bundleName, const std::string& sceneName,
                                                  int loadMode, bool sync);
  // A loadMode of 0 replaces the current scenes and cancels additive loads still under way; any
  // other value adds a scene.
  static std::shared_ptr<WaitLoadLevel> LoadLevel(const AssetID& id, int loadMode, bool sync) {
    return LoadLevel(id.BundleName(), id.AssetName(), loadMode, sync);
  }
  static void LoadLevel(const std::string& bundleName, const std::string& sceneName, int loadMode, bool sync,
                        ErrorCallback completion);

  // Poll the returned handle to its end: bundles are released only there, after pending work has
  // finished. Callbacks still waiting are dropped and never called.
  static std::shared_ptr<WaitBundleManager> Dispose();

  // The parts of the stack, for tools and tests.
  static AssetCacheStore& CacheStore();
  static BundleProvider& Provider();
  static AssetBundleManager& BundleManager();
  // Counts handles still waiting to start their load, not loads already running in the engine.
  static std::size_t PendingLoadCount();
  static std::size_t YieldActionCount();

 private:
  struct Stack;
  // Every access to the stack goes through here, because it also renews the frame subscription
  // after a world reset.
  static Stack& Get();
  static void Pump();
};

}  // namespace Velmora
