/*
 * Keeps one reference-counted item per bundle name and opens bundles together with their
 * dependencies. AcquireAsync starts a load and puts the item on a pending list that Update polls;
 * AcquireSync opens at once; ItemForLoad then tells whether an item and its direct dependencies
 * are ready. Releasing the last reference starts a timer, and when it fires ReleaseNow unloads the
 * bundle and releases its dependencies in turn. A new item needs the manifest, for dependencies
 * and variants, and normally the file info, for its hash.
 */
#include "framework/assets/AssetBundleManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "framework/logging/LogSystem.h"

namespace Velmora {

AssetBundleManager::AssetBundleManager(BundleProvider& provider)
    : log_(LogSystem::GetLogger("AssetBundleManager")), provider_(provider) {
  // The callback captures `this`, so the destructor has to clear it: the provider is only
  // referenced here and may live longer.
  provider_.sizeOf = [this](const std::string& n) { return GetBundleSize(n); };
}

AssetBundleManager::~AssetBundleManager() {
  provider_.sizeOf = nullptr;
  // Release timers capture `this` as well; one left running would call ReleaseNow on a destroyed
  // manager.
  for (auto& [name, item] : items_) item->releaseTimer.Dispose();
}

std::string AssetBundleManager::GetBundleMd5(const std::string& name) const {
  return fileInfo_ ? fileInfo_->GetMd5(name) : std::string();
}

int AssetBundleManager::GetBundleSize(const std::string& name) const {
  return fileInfo_ ? fileInfo_->GetSize(name) : 0;
}

void AssetBundleManager::SetManifest(Engine::AssetBundleManifest* manifest) {
  manifest_ = Engine::Ref<Engine::AssetBundleManifest>(manifest);
  // Both caches hold answers taken from the previous manifest.
  dependencyCache_.clear();
  variantMap_.clear();
}

void AssetBundleManager::SetBundleFileInfo(const std::string& json) {
  // Empty input changes nothing: the file info and the path memo stay as they were.
  if (json.empty()) return;
  provider_.ClearPathMemo();
  fileInfo_ = BundleFileInfo::FromJson(json);
}

void AssetBundleManager::SetBundleFileInfoBytes(const std::string& bytes) {
  if (bytes.empty()) return;
  provider_.ClearPathMemo();
  fileInfo_ = BundleFileInfo::FromBytes(bytes);
}

void AssetBundleManager::SetBundleFileInfo(BundleFileInfo info) {
  provider_.ClearPathMemo();
  fileInfo_ = std::move(info);
}

bool AssetBundleManager::LoadLocalManifestBundle(const std::string& name) {
  return TrackManifestBundle(name, provider_.OpenUnversionedLocal(name));
}

bool AssetBundleManager::LoadRemoteManifestBundle(const std::string& name) {
  return TrackManifestBundle(name, provider_.OpenUnversionedRemote(name));
}

// Manifest bundles skip the hash lookup and the dependency walk, which need data that is not
// loaded yet at that point. The item takes no reference here and replaces an item already known
// under the name. A null or failed wait is not tracked.
bool AssetBundleManager::TrackManifestBundle(const std::string& name, std::shared_ptr<WaitLoadBundle> wait) {
  if (!wait || !wait->Error().empty()) return false;
  auto item = std::make_shared<AssetBundleItem>();
  item->name = name;
  item->pending = std::move(wait);
  items_[name] = item;
  pending_.push_back(item);
  return true;
}

// Picks, among the manifest's bundles with the same text before the first dot, the one whose
// variant comes first in ActiveVariants. The variant in the requested name has no say: with
// ActiveVariants {"sd"} and the candidates "ui.hd" and "ui.sd", asking for "ui.hd" gives "ui.sd".
std::string AssetBundleManager::MapVariant(const std::string& name) {
  if (auto it = variantMap_.find(name); it != variantMap_.end()) return it->second;
  if (!manifest_) return name;
  const std::string base = name.substr(0, name.find('.'));
  // One below the starting rank, so a candidate without an active variant still beats having none,
  // yet loses to every active one. The strict comparison keeps the first of equals.
  constexpr int kNoRank = std::numeric_limits<int>::max() - 1;
  int bestRank = std::numeric_limits<int>::max();
  std::string best;
  for (const auto& candidate : manifest_->GetAllAssetBundlesWithVariant()) {
    const auto dot = candidate.find('.');
    if (candidate.substr(0, dot) != base) continue;
    // The variant is the text between the first and second dot: "ui.hd.x" gives "hd". Without a
    // second dot the count is very large and substr stops at the end.
    const std::string variant = dot == std::string::npos
                                    ? std::string()
                                    : candidate.substr(dot + 1, candidate.find('.', dot + 1) - dot - 1);
    auto pos = std::find(ActiveVariants.begin(), ActiveVariants.end(), variant);
    const int rank = pos == ActiveVariants.end() ? kNoRank : static_cast<int>(pos - ActiveVariants.begin());
    if (rank < bestRank) {
      bestRank = rank;
      best = candidate;
    }
  }
  if (best.empty())
    best = name;
  else if (bestRank == kNoRank)
    log_.LogWarning("Ambitious asset bundle variant chosen because there was no matching active variant: " +
                    best);
  // Kept until the next SetManifest, so a name already mapped does not follow a later change of
  // ActiveVariants.
  variantMap_[name] = best;
  return best;
}

std::vector<std::string> AssetBundleManager::Dependencies(const std::string& name) {
  if (auto it = dependencyCache_.find(name); it != dependencyCache_.end()) return it->second;
  std::vector<std::string> deps =
      manifest_ ? manifest_->GetAllDependencies(name) : std::vector<std::string>{};
  dependencyCache_[name] = deps;
  return deps;
}

std::shared_ptr<AssetBundleItem> AssetBundleManager::FindItem(const std::string& name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

// One more user of an item that is already known: it stays, its release timer stops.
static std::shared_ptr<AssetBundleItem> Retain(std::shared_ptr<AssetBundleItem> item) {
  ++item->refCount;
  item->releaseTimer.Dispose();
  return item;
}

bool AssetBundleManager::HashForNewItem(const std::string& name, std::string& hash) {
  if (!manifest_) {
    // Start-up without a manifest is a failure to report, not a crash.
    log_.LogError("No asset bundle manifest is loaded: can not load bundle " + name + ".");
    return false;
  }
  hash = GetBundleMd5(name);
  // An empty hash means that the file info is absent or has no entry for the bundle;
  // IgnoreHashCheck lets such a bundle through.
  if (!provider_.IgnoreHashCheck && hash.empty()) {
    log_.LogError("The bundle " + name + " is not record in the manifest.");
    return false;
  }
  return true;
}

// Each successful call adds one reference to the item, but its dependencies gain one only when the
// item is created. If A and B both need C, acquiring A twice and B once adds 2 to A, 1 to B and 2
// to C.
std::shared_ptr<AssetBundleItem> AssetBundleManager::AcquireAsync(const std::string& name) {
  if (auto item = FindItem(name)) return Retain(std::move(item));
  std::string hash;
  if (!HashForNewItem(name, hash)) return nullptr;
  auto wait = provider_.OpenAsync(name, hash);
  if (!wait || !wait->Error().empty()) {
    log_.LogError("Load bundle " + name + " with hash " + hash + " is failed.");
    return nullptr;
  }
  auto item = std::make_shared<AssetBundleItem>();
  item->name = name;
  item->pending = wait;
  // Entered before the dependencies are acquired, so a cycle that leads back to this name finds
  // the item instead of opening it again without end.
  items_[name] = item;
  std::vector<std::shared_ptr<AssetBundleItem>> deps;
  for (const auto& d : Dependencies(name)) {
    const std::string mapped = MapVariant(d);
    auto dep = AcquireAsync(mapped);
    if (!dep) {
      log_.LogError("Mssing dependency bundle " + mapped + ".");
      items_.erase(name);
      return nullptr;
    }
    deps.push_back(dep);
  }
  item->dependencies = std::move(deps);
  item->dependenciesKnown = true;
  // Added after the dependencies, so a failed poll finds the full list to release, and new
  // dependencies are polled before the item that needs them.
  pending_.push_back(item);
  return Retain(std::move(item));
}

std::shared_ptr<AssetBundleItem> AssetBundleManager::AcquireSync(const std::string& name) {
  if (auto item = FindItem(name)) return Retain(std::move(item));
  std::string hash;
  if (!HashForNewItem(name, hash)) return nullptr;
  Engine::AssetBundle* bundle = provider_.OpenSync(name, hash);
  if (!bundle) return nullptr;
  auto item = std::make_shared<AssetBundleItem>();
  item->name = name;
  item->bundle = Engine::Ref<Engine::AssetBundle>(bundle);
  items_[name] = item;
  // A dependency that cannot be opened leaves a null entry and the item is still returned, unlike
  // in AcquireAsync. This is why the loops over dependencies test for null.
  for (const auto& d : Dependencies(name)) item->dependencies.push_back(AcquireSync(MapVariant(d)));
  item->dependenciesKnown = true;
  return Retain(std::move(item));
}

std::shared_ptr<AssetBundleItem> AssetBundleManager::AcquireOpenedSync(const std::string& name) {
  auto item = AcquireSync(name);
  if (item && !item->IsLoaded()) {
    // The item may be known but still loading from an earlier AcquireAsync. The reference is given
    // back directly, not through ReleaseItem, so no release timer starts on it.
    --item->refCount;
    return nullptr;
  }
  return item;
}

// Returns true when the item needs no more polling, whether it loaded or failed, and false while
// it waits.
bool AssetBundleManager::PollPending(const std::shared_ptr<AssetBundleItem>& item) {
  if (!item->pending || item->pending->keepWaiting()) return !item->pending;
  auto wait = std::move(item->pending);
  item->pending.reset();
  const std::string error = wait->Error();
  if (!error.empty()) {
    item->error = error;
    for (auto& dep : item->dependencies)
      if (dep) ReleaseItem(dep);
    // A failed item leaves the map so that the next acquire tries again; those who hold it still
    // see its error. The pointer comparison spares a newer item of the same name.
    if (auto it = items_.find(item->name); it != items_.end() && it->second == item) items_.erase(it);
  } else {
    item->bundle = Engine::Ref<Engine::AssetBundle>(wait->Bundle());
  }
  return true;
}

void AssetBundleManager::Update() {
  // A poll may release dependencies, which never touches this list; walk a copy anyway
  // so a later change cannot break the walk.
  auto pending = pending_;
  std::vector<std::shared_ptr<AssetBundleItem>> still;
  for (auto& item : pending)
    if (!PollPending(item)) still.push_back(item);
  pending_ = std::move(still);
}

bool AssetBundleManager::AllPendingFinished() {
  Update();
  return pending_.empty();
}

namespace {
// Carries an error to the caller and never enters items_. The lookups below have three results:
// null for "not ready, ask again", an item with an error, or the loaded item.
std::shared_ptr<AssetBundleItem> ErrorItem(const std::string& name, std::string error) {
  auto item = std::make_shared<AssetBundleItem>();
  item->name = name;
  item->error = std::move(error);
  return item;
}
}  // namespace

std::shared_ptr<AssetBundleItem> AssetBundleManager::WithDependencies(
    const std::shared_ptr<AssetBundleItem>& item, const std::string& name) {
  for (const auto& dep : item->dependencies) {
    if (!dep) continue;
    // The error names the dependency that failed: "timeout" from "fonts" is reported as
    // "timeout|DEP:fonts".
    if (dep->HasError()) return ErrorItem(name, *dep->error + "|DEP:" + dep->name);
    if (!dep->IsLoaded()) return nullptr;
  }
  return item;
}

std::shared_ptr<AssetBundleItem> AssetBundleManager::ItemForLoad(const std::string& name) {
  auto item = FindItem(name);
  if (!item) return ErrorItem(name, "ABItem Not Exit");
  if (item->HasError()) return item;
  if (!item->IsLoaded()) return nullptr;
  return WithDependencies(item, name);
}

// Uses the caller's own pointer first, because a failed item is no longer in the map and a lookup
// by name would lose its real error.
std::shared_ptr<AssetBundleItem> AssetBundleManager::ItemForLoad(
    const std::string& name, const std::shared_ptr<AssetBundleItem>& acquired) {
  if (!acquired) return ItemForLoad(name);
  if (acquired->HasError()) return acquired;
  if (!acquired->IsLoaded()) {
    // Still loading, or still the current item for its name: keep waiting. Otherwise it was
    // dropped, and the name may now belong to a newer item.
    if (acquired->pending || FindItem(name) == acquired) return nullptr;
    return ItemForLoad(name);  // unloaded meanwhile
  }
  return WithDependencies(acquired, name);
}

bool AssetBundleManager::IsResident(const std::string& name) const {
  // Prefixes, not whole names: "ui/" keeps "ui/main" and all others that start so, and an empty
  // prefix keeps every bundle.
  for (const auto& p : residentPrefixes_)
    if (name.compare(0, p.size(), p) == 0) return true;
  return false;
}

bool AssetBundleManager::ReleaseItem(const std::shared_ptr<AssetBundleItem>& item) {
  // A failed item is not counted down: PollPending has already released its dependencies and taken
  // it out of the map.
  if (item->HasError() && !item->error->empty()) return true;
  --item->refCount;
  if (IsResident(item->name)) return false;
  // From 2 to 1 the result is false and nothing more happens; from 1 to 0 the timer starts. Below
  // zero the result is true, but no second timer is started.
  if (item->refCount != 0) return item->refCount <= 0;
  item->releaseTimer.Dispose();
  // Weak, so that the waiting timer does not keep the item alive, and so that ReleaseNow gets this
  // very item and not a later one of the same name.
  std::weak_ptr<AssetBundleItem> weak = item;
  const std::string name = item->name;
  item->releaseTimer = Timer::Delay(AssetBundleItem::UnusedBundleAutoReleaseTime,
                                    [this, name, weak] { ReleaseNow(name, weak); });
  return true;
}

void AssetBundleManager::ReleaseNow(const std::string& name, const std::weak_ptr<AssetBundleItem>& which) {
  auto item = which.lock();
  if (!item) return;
  Unload(*item);
  if (auto it = items_.find(name); it != items_.end() && it->second == item) items_.erase(it);
  if (!AssetBundleItem::ReleaseDependenciesBundle) return;
  if (!item->dependenciesKnown) {
    Engine::Debug::LogError("AssetBundleItem:Release Error,Dependencies is null:" + name);
    return;
  }
  // Each dependency that reaches zero starts a delay of its own, so a chain A, B, C unloads step
  // by step and not all at once.
  for (auto& dep : item->dependencies)
    if (dep) ReleaseItem(dep);
}

// Frees only the bundle and the timer; the map, the pending list and the dependencies are left to
// the callers. A second call finds no bundle and does nothing more.
void AssetBundleManager::Unload(AssetBundleItem& item) {
  item.releaseTimer.Dispose();
  if (auto* b = item.bundle.Get()) b->Unload(false);
  item.bundle.Reset();
}

bool AssetBundleManager::Release(const std::string& name) {
  auto item = FindItem(name);
  if (!item) return false;
  // The result says whether the name is known, not whether a reference was given back: an item
  // that is still loading keeps its count.
  if (item->IsLoaded()) ReleaseItem(item);
  return true;
}

bool AssetBundleManager::UnloadImmediate(const std::string& name) {
  auto item = FindItem(name);
  if (!item) return false;
  Unload(*item);
  items_.erase(name);
  // Without this, a later Update would still poll the item and give a bundle to something no
  // longer in the map.
  pending_.erase(std::remove(pending_.begin(), pending_.end(), item), pending_.end());
  return true;
}

AssetBundleInfo AssetBundleManager::Status(const std::string& name) {
  AssetBundleInfo info;
  if (!manifest_) {
    log_.LogError("No asset bundle manifest is loaded: no status for bundle " + name + ".");
    info.UnCachedBundles.push_back(name);
    return info;
  }
  std::set<std::string> seen;
  std::vector<std::string> stack{MapVariant(name)};
  // Depth first, each bundle once.
  std::function<void(const std::string&)> visit = [&](const std::string& n) {
    // The set also ends the recursion when dependencies form a cycle.
    if (!seen.insert(n).second) return;
    const std::string hash = GetBundleMd5(n);
    if (provider_.IsCached(n, hash))
      info.CachedBundles.push_back(n);
    else if (provider_.IsDownloading(n, hash))
      info.DownloadingBundles.push_back(n);
    else
      info.UnCachedBundles.push_back(n);
    for (const auto& d : Dependencies(n)) visit(MapVariant(d));
  };
  visit(stack.front());
  return info;
}

std::string AssetBundleManager::Details() const {
  std::string out;
  for (const auto& [name, item] : items_) {
    out += name + "\trefCount=" + std::to_string(item->refCount) + "\n";
    if (!item->dependenciesKnown) continue;
    // The count shown is the dependency's total over all its users, not this item's share.
    for (const auto& dep : item->dependencies)
      if (dep) out += "\t" + dep->name + "\trefCount=" + std::to_string(dep->refCount) + "\n";
    out += "\n";
  }
  return out;
}

void AssetBundleManager::ReleaseAll(bool dropFileInfo) {
  provider_.ClearPathMemo();
  if (dropFileInfo) fileInfo_.reset();
  // Unload also stops each release timer, so no delayed release fires after the map is emptied.
  // Counts and resident prefixes play no part here.
  for (auto& [name, item] : items_) Unload(*item);
  items_.clear();
  pending_.clear();
}

}  // namespace Velmora
