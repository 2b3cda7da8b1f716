#pragma once
// Keeps every loaded bundle once, counts its users, loads its dependencies first,
// picks variants, and unloads a bundle a fixed time after its last user let go.
// Knows bundles only by name; the provider finds, downloads and opens the files.
// Main thread only.

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "framework/assets/BundleFileInfo.h"
#include "framework/assets/BundleProvider.h"
#include "framework/schedule/Timer.h"

namespace Velmora {

class Logger;

class AssetBundleItem {
 public:
  static inline float UnusedBundleAutoReleaseTime = 30.0f;
  static inline bool ReleaseDependenciesBundle = false;

  std::string name;
  Engine::Ref<Engine::AssetBundle> bundle;
  std::shared_ptr<WaitLoadBundle> pending;
  std::optional<std::string> error;  // set once the open failed
  std::vector<std::shared_ptr<AssetBundleItem>> dependencies;
  bool dependenciesKnown = false;
  int refCount = 0;
  Timer::Handle releaseTimer;

  bool HasError() const { return error.has_value(); }
  bool IsLoaded() const { return static_cast<bool>(bundle); }
};

struct AssetBundleInfo {
  std::vector<std::string> CachedBundles;
  std::vector<std::string> UnCachedBundles;
  std::vector<std::string> DownloadingBundles;
  bool IsCached() const { return UnCachedBundles.empty() && DownloadingBundles.empty(); }
};

class AssetBundleManager {
 public:
  static constexpr const char* kCachedFileFormat = "{0}-{1}.ab";

  explicit AssetBundleManager(BundleProvider& provider);
  ~AssetBundleManager();

  BundleProvider& Provider() { return provider_; }

  std::string GetBundleMd5(const std::string& name) const;
  int GetBundleSize(const std::string& name) const;

  void SetManifest(Engine::AssetBundleManifest* manifest);
  Engine::AssetBundleManifest* Manifest() const { return manifest_.Get(); }
  bool HasManifest() const { return static_cast<bool>(manifest_); }
  void SetBundleFileInfo(const std::string& json);
  void SetBundleFileInfoBytes(const std::string& bytes);
  // Installs an already parsed catalogue (replies checked before they replace anything).
  void SetBundleFileInfo(BundleFileInfo info);
  const BundleFileInfo* FileInfo() const { return fileInfo_ ? &*fileInfo_ : nullptr; }

  std::vector<std::string> ActiveVariants;
  bool IgnoreHashCheck() const { return provider_.IgnoreHashCheck; }

  bool LoadLocalManifestBundle(const std::string& name);
  bool LoadRemoteManifestBundle(const std::string& name);

  std::shared_ptr<AssetBundleItem> AcquireAsync(const std::string& name);
  std::shared_ptr<AssetBundleItem> AcquireSync(const std::string& name);
  // AcquireSync for a caller that needs the bundle now: an item still opening (or
  // failed) gives its reference straight back and answers null.
  std::shared_ptr<AssetBundleItem> AcquireOpenedSync(const std::string& name);
  // Null: wait; an item with an error: failed; otherwise ready.
  std::shared_ptr<AssetBundleItem> ItemForLoad(const std::string& name);
  // The same for the very item a load handle acquired, so a failed open keeps its own
  // reason even after the item left the manager.
  std::shared_ptr<AssetBundleItem> ItemForLoad(const std::string& name,
                                               const std::shared_ptr<AssetBundleItem>& acquired);
  std::shared_ptr<AssetBundleItem> FindItem(const std::string& name) const;

  bool Release(const std::string& name);
  bool UnloadImmediate(const std::string& name);
  AssetBundleInfo Status(const std::string& name);
  int Count() const { return static_cast<int>(items_.size()); }
  std::string Details() const;
  void AddResidentPrefix(const std::string& prefix) { residentPrefixes_.insert(prefix); }
  bool AllPendingFinished();
  void ReleaseAll(bool dropFileInfo);
  void Update();

  std::string MapVariant(const std::string& name);
  std::vector<std::string> Dependencies(const std::string& name);

 private:
  // The hash to open a bundle not loaded yet; false (logged) without a manifest, or
  // when the manifest lacks the bundle and the hash check is on.
  bool HashForNewItem(const std::string& name, std::string& hash);
  bool ReleaseItem(const std::shared_ptr<AssetBundleItem>& item);
  bool IsResident(const std::string& name) const;
  void ReleaseNow(const std::string& name, const std::weak_ptr<AssetBundleItem>& which);
  bool PollPending(const std::shared_ptr<AssetBundleItem>& item);  // true when finished
  // Files an unversioned bundle being opened as a pending item; false when it failed to start.
  bool TrackManifestBundle(const std::string& name, std::shared_ptr<WaitLoadBundle> wait);
  // A loaded item once its dependencies are: the item, null (wait) or an error item.
  static std::shared_ptr<AssetBundleItem> WithDependencies(const std::shared_ptr<AssetBundleItem>& item,
                                                           const std::string& name);
  void Unload(AssetBundleItem& item);

  Logger& log_;
  BundleProvider& provider_;
  Engine::Ref<Engine::AssetBundleManifest> manifest_;
  std::optional<BundleFileInfo> fileInfo_;
  std::map<std::string, std::vector<std::string>> dependencyCache_;
  std::map<std::string, std::string> variantMap_;
  std::map<std::string, std::shared_ptr<AssetBundleItem>> items_;
  std::vector<std::shared_ptr<AssetBundleItem>> pending_;
  std::set<std::string> residentPrefixes_;
};

}  // namespace Velmora
