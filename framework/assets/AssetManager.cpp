/*
 * Turns asset, scene and update requests into handles that move forward once per frame. An
 * asynchronous load takes a use of its bundle from the bundle manager and puts a handle in the
 * pending list; Pump then advances downloads, bundles, pending handles and recorded callbacks, in
 * that order. A handle's Update starts the engine load once the bundle is ready, and its
 * keepWaiting, polled by whoever holds it, notices the end and settles the error and the bundle
 * use. Scene loads also take turns through two shared lists. Dispose and a world reset empty these
 * lists and raise a counter that stops a Pump already under way.
 */
#include "framework/assets/AssetManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "framework/assets/AssetCacheStore.h"
#include "framework/assets/BundleFileInfo.h"
#include "framework/assets/StreamingAssets.h"
#include "framework/logging/LogSystem.h"
#include "framework/schedule/Scheduler.h"

namespace Velmora {

namespace {
Logger& Log() { return LogSystem::GetLogger("AssetManager"); }

// What a reply for the manifest bundle must be before it may replace the cached copy.
std::function<std::string(const std::string&)> ManifestValidator() {
  // The offset is read once, when the validator is made, and captured by value, so checking a
  // reply needs nothing but its bytes. An empty result means the reply is accepted; any text is
  // the reason for refusing it.
  const int offset = StreamingAssets::FileByteOffset();
  return [offset](const std::string& bytes) -> std::string {
    const auto r = Engine::ReadBundle(bytes, static_cast<std::size_t>(offset));
    if (!r.ok()) return r.Message("manifest");
    return {};
  };
}

// What a reply for "file_json.txt" must be: a catalogue with at least one entry.
std::string FileInfoValidator(const std::string& bytes) {
  const BundleFileInfo::Parse parsed = BundleFileInfo::ParseJson(bytes);
  if (!parsed.status.ok()) return "bad file information: " + parsed.status.message;
  // Text that parses but lists nothing is refused as well, so an empty catalogue counts as a
  // failure and not as a valid state with no bundles.
  if (parsed.info.Count() == 0) return "bad file information: no bundles";
  return {};
}
}  // namespace

// ---------------------------------------------------------------- the stack

struct AssetManager::Stack {
  // Members are built in the order they are declared: the provider is given the store and the
  // queue, and the manager is given the provider. Keep each one below what it is built from.
  AssetCacheStore store;
  BundleDownloadQueue queue;
  BundleProvider provider{store, queue};
  AssetBundleManager manager{provider};
  // Loads whose bundle is not ready yet or whose turn has not come. A handle leaves once its
  // Update returns false, which can be well before the load itself is done.
  std::vector<std::shared_ptr<WaitLoadAsset>> pending;
  CustomYieldActionHandler yields;
  // True while Pump is subscribed to the frame event. The reset hook clears it, so the next Get
  // subscribes again.
  bool hooked = false;
  unsigned disposals = 0;  // bumped by Dispose, so a pump walk stops when it happens inside
};

// The first call builds the stack and installs the reset hook, both once per process. The
// subscription to the frame event is checked on every call instead, because it has to be renewed
// after each world reset.
AssetManager::Stack& AssetManager::Get() {
  static Stack* s = [] {
    auto* stack = new Stack();  // lives for the process, beside the writer thread
    Engine::World::AddResetHook([stack] {
      // A fresh world: nothing of the old one may be touched again.
      stack->hooked = false;
      stack->yields.Clear();
      stack->pending.clear();
      WaitLoadLevel::SingleQueue().clear();
      WaitLoadLevel::AdditiveSet().clear();
      stack->provider.Reset();
      stack->queue.startEvent.Clear();
      stack->queue.finishEvent.Clear();
      stack->queue.outcomeEvent.Clear();
      stack->manager.SetManifest(nullptr);
      stack->manager.ReleaseAll(true);
      stack->manager.ActiveVariants.clear();
      // Raised here as in Dispose, so a Pump that was walking the handles when the world was reset
      // returns and leaves the emptied lists alone.
      ++stack->disposals;
    });
    return stack;
  }();
  if (!s->hooked) {
    s->hooked = true;
    Scheduler::FrameEvent().Add([] { Pump(); });
  }
  return *s;
}

// Downloads are ticked before bundles, and bundles before handles, so one frame can carry a
// finished download through to the start of an asset load. Callbacks come last and see the state
// this frame produced.
void AssetManager::Pump() {
  Stack& s = Get();
  const unsigned generation = s.disposals;
  s.provider.Tick();
  s.manager.Update();
  // Works on a copy because a handle's Update can run code that starts another load or disposes
  // the system, either of which changes s.pending. The copy also keeps every handle alive, so the
  // raw pointers in finished stay valid and unique until the erase.
  auto pending = s.pending;
  std::vector<WaitLoadAsset*> finished;
  for (auto& h : pending) {
    if (s.disposals != generation) return;
    if (!h->Update()) finished.push_back(h.get());
  }
  if (s.disposals != generation) return;
  // Removes by identity instead of swapping in a filtered copy. If handle A finishes and load B
  // was added during the walk, s.pending is {A, B} and finished is {A}: B stays and gets its first
  // Update next frame.
  s.pending.erase(std::remove_if(s.pending.begin(), s.pending.end(),
                                 [&](const auto& h) {
                                   return std::find(finished.begin(), finished.end(), h.get()) !=
                                          finished.end();
                                 }),
                  s.pending.end());
  s.yields.Update();
}

// Polls each recorded action and completes those that have stopped waiting. A generation that
// changed during a callback means the list was altered under the walk, so the iterator can no
// longer be used and the walk ends.
void CustomYieldActionHandler::Update() {
  const unsigned generation = generation_;
  for (auto it = actions_.begin(); it != actions_.end();) {
    auto action = *it;  // keeps it alive if an action clears the list
    bool waiting = true;
    try {
      waiting = action->Update();
    } catch (const std::exception& e) {
      Log().LogError(std::string("Yield action update failed: ") + e.what());
      // An action whose update throws is treated as finished: it leaves the list and its
      // completion still runs, so the error is logged once and not every frame.
      waiting = false;
    }
    if (generation != generation_) return;
    if (waiting) {
      ++it;
      continue;
    }
    // Taken out before Complete runs, so a completion that throws or re-enters the asset system
    // cannot be called a second time.
    it = actions_.erase(it);
    try {
      action->Complete();
    } catch (const std::exception& e) {
      Log().LogError(std::string("Asset load completion callback failed: ") + e.what());
    } catch (...) {
      Log().LogError("Asset load completion callback failed");
    }
    if (generation != generation_) return;
  }
}

// ---------------------------------------------------------------- handles

WaitLoadObjectRequest::WaitLoadObjectRequest(AssetBundleManager& manager,
                                             std::shared_ptr<AssetBundleItem> item, std::string bundleName,
                                             std::string assetName, std::type_index type)
    : manager_(manager),
      item_(std::move(item)),
      bundleName_(std::move(bundleName)),
      assetName_(std::move(assetName)),
      type_(type) {}

// Returns true to stay in the pending list. False means only that the asset request was started or
// that the bundle failed; keepWaiting follows the load from there.
bool WaitLoadObjectRequest::Update() {
  auto item = manager_.ItemForLoad(bundleName_, item_);
  if (!item) return true;
  if (item->HasError()) {
    error_ = *item->error;
    return false;
  }
  request_ = item->bundle->LoadAssetAsync(assetName_, type_);
  return false;
}

// Gives back the bundle use that LoadObject acquired. WaitLoadManifest overrides this step, which
// is why keepWaiting calls it instead of releasing directly.
void WaitLoadObjectRequest::OnLoaded() { manager_.Release(bundleName_); }

// Has the side effects of finishing as well as the answer, so it must be polled to the end. The
// completed_ flag makes them happen once: later polls return false at the top and cannot release
// the bundle twice.
bool WaitLoadObjectRequest::keepWaiting() {
  if (completed_) return false;
  if (!request_) {
    // No request and no error means Update has not got past the bundle yet. No request with an
    // error means the bundle failed, and it is then unloaded at once instead of being released.
    if (error_.empty()) return true;
    completed_ = true;
    manager_.UnloadImmediate(bundleName_);
    return false;
  }
  if (!request_->IsDone()) return true;
  completed_ = true;
  // Read before OnLoaded, because an override of OnLoaded may set its own error and should have
  // the last word.
  if (!request_->asset() && error_.empty()) error_ = request_->Error();
  OnLoaded();
  return false;
}

Engine::Object* WaitLoadObjectRequest::GetObject() {
  return request_ && request_->IsDone() ? request_->asset() : nullptr;
}

WaitLoadManifest::WaitLoadManifest(AssetBundleManager& manager, std::shared_ptr<AssetBundleItem> item,
                                   std::string bundleName)
    : WaitLoadObjectRequest(manager, std::move(item), std::move(bundleName), "AssetBundleManifest",
                            typeid(Engine::AssetBundleManifest)) {}

// Hands the manifest to the manager before its bundle is unloaded. The bundle is unloaded on both
// paths, whether or not the expected object was found.
void WaitLoadManifest::OnLoaded() {
  auto* manifest = dynamic_cast<Engine::AssetBundleManifest*>(GetObject());
  if (manifest)
    manager_.SetManifest(manifest);
  else
    error_ = "The manifest bundle " + bundleName_ + " holds no AssetBundleManifest.";
  manager_.UnloadImmediate(bundleName_);
}

// Single loads in request order; only the front one may start. The pointers do not own their
// handles, so a handle has to leave the list before it is destroyed.
std::list<WaitLoadLevel*>& WaitLoadLevel::SingleQueue() {
  static std::list<WaitLoadLevel*> q;
  return q;
}
// Additive loads that are still wanted. Being absent from this list is how such a load learns that
// a later single load has cancelled it.
std::vector<WaitLoadLevel*>& WaitLoadLevel::AdditiveSet() {
  static std::vector<WaitLoadLevel*> s;
  return s;
}

WaitLoadLevel::WaitLoadLevel(std::string bundleName, const std::string& sceneName, Engine::LoadSceneMode mode)
    : assetbundleName_(std::move(bundleName)), loadMode_(mode) {
  // Reduces a path to the bare scene name: "Assets/Town/Gate.unity" becomes "Gate.unity" and then
  // "Gate". The folder goes first so that a dot in a folder name is not taken for the extension,
  // and only the last dot counts, so "a.b.unity" gives "a.b".
  std::string n = sceneName;
  if (auto cut = n.find_last_of("/\\"); cut != std::string::npos) n = n.substr(cut + 1);
  if (auto dot = n.rfind('.'); dot != std::string::npos) n.erase(dot);
  levelName_ = n;
}

// Returns 2 when the level may load now, 1 when it must wait and 0 when it has lost its place,
// with error_ set. With singles A and B queued and additive C requested after them, A gets 2 while
// B and C get 1. When A completes, B gets 2, and C goes only once the queue is empty.
int WaitLoadLevel::OrderTest() {
  auto& set = AdditiveSet();
  auto& queue = SingleQueue();
  if (loadMode_ == Engine::LoadSceneMode::Additive) {
    if (std::find(set.begin(), set.end(), this) != set.end()) return queue.empty() ? 2 : 1;
    error_ = "Single level changed \"" + levelName_ + "\" in \"" + assetbundleName_ + "\"";
    return 0;
  }
  if (std::find(queue.begin(), queue.end(), this) != queue.end()) return queue.front() == this ? 2 : 1;
  error_ = "Level wait not in queue \"" + levelName_ + "\" in \"" + assetbundleName_ + "\"";
  return 0;
}

// Harmless when the handle is in neither list, so the error path, completion and the destructor
// can all call it.
void WaitLoadLevel::LeaveOrder() {
  auto& set = AdditiveSet();
  set.erase(std::remove(set.begin(), set.end(), this), set.end());
  SingleQueue().remove(this);
}

void WaitLoadLevel::CompleteLevel() {
  if (loadMode_ == Engine::LoadSceneMode::Single) {
    SingleQueue().remove(this);
    return;
  }
  auto& set = AdditiveSet();
  // Membership has to be read before LeaveOrder removes the entry. If a single load cleared the
  // set while this scene was loading, the scene arrived too late: it is unloaded again and the
  // load reports an error.
  const bool stillIn = std::find(set.begin(), set.end(), this) != set.end();
  LeaveOrder();
  if (!stillIn) {
    Engine::SceneManager::UnloadSceneAsync(levelName_);
    error_ = "Single level changed \"" + levelName_ + "\" in \"" + assetbundleName_ + "\"";
  }
}

WaitLoadLevelOperation::WaitLoadLevelOperation(AssetBundleManager& manager,
                                               std::shared_ptr<AssetBundleItem> item, std::string bundleName,
                                               const std::string& sceneName, Engine::LoadSceneMode mode,
                                               bool sync)
    : WaitLoadLevel(std::move(bundleName), sceneName, mode),
      manager_(manager),
      item_(std::move(item)),
      sync_(sync) {}

// The two lists hold raw pointers, so a handle dropped before it finishes has to take itself out.
// Otherwise OrderTest could compare against a dead front entry and block the queue.
WaitLoadLevelOperation::~WaitLoadLevelOperation() { LeaveOrder(); }

// Passes two gates before touching the scene: the bundle must be ready, then the level must have
// its turn. A failed bundle or a lost turn ends the wait here and gives the bundle use back.
bool WaitLoadLevelOperation::Update() {
  auto item = manager_.ItemForLoad(assetbundleName_, item_);
  if (!item) return true;
  if (item->HasError()) {
    error_ = *item->error;
    manager_.Release(assetbundleName_);
    return false;
  }
  switch (OrderTest()) {
    case 1:
      return true;
    case 0:
      manager_.Release(assetbundleName_);
      return false;
    default:
      break;
  }
  if (sync_) {
    if (!Engine::SceneManager::LoadScene(levelName_, loadMode_))
      error_ = "Scene " + levelName_ + " is not in bundle " + assetbundleName_;
    // Marks the scene as requested. keepWaiting uses 0 for not started, 1 for just loaded and 2
    // for one poll already spent.
    syncState_ = 1;
  } else {
    operation_ = Engine::SceneManager::LoadSceneAsync(levelName_, loadMode_);
    if (!operation_) error_ = "Scene " + levelName_ + " is not in bundle " + assetbundleName_;
  }
  return false;
}

bool WaitLoadLevelOperation::keepWaiting() {
  if (completed_) return false;
  if (!error_.empty()) {
    completed_ = true;
    // A failed single load must give up its place, or every level queued behind it would wait for
    // good.
    LeaveOrder();
    return false;
  }
  if (sync_) {
    if (syncState_ == 0) return true;
    // A synchronous load still reports waiting for one more poll: the first poll after it moves 1
    // to 2 and returns true, and the second falls through and completes. The caller therefore
    // never sees it finish on the first poll after the load.
    if (syncState_ == 1) {
      syncState_ = 2;
      return true;
    }
  } else if (!operation_ || !operation_->IsDone()) {
    return true;
  }
  completed_ = true;
  // A scene the engine failed to load is this load's failure too.
  if (operation_ && !operation_->Error().empty()) error_ = operation_->Error();
  if (sync_)
    if (std::string e = Engine::SceneManager::LastLoadError(levelName_); !e.empty()) error_ = std::move(e);
  CompleteLevel();
  manager_.Release(assetbundleName_);
  return false;
}

WaitLoadBundleFileInfo::WaitLoadBundleFileInfo(std::shared_ptr<WaitUpdateAssetBundle> update,
                                               AssetBundleManager& manager, AssetCacheStore& store)
    : update_(std::move(update)), manager_(manager), store_(store) {}

// This handle is not in the pending list, so it advances only when polled. Once the update ends
// without error, the text is read back from the cache store and given to the bundle manager.
bool WaitLoadBundleFileInfo::keepWaiting() {
  if (completed_) return false;
  if (update_->keepWaiting()) return true;
  completed_ = true;
  if (!update_->Error().empty()) {
    error_ = update_->Error();
    return false;
  }
  const std::string text = store_.ReadFileInfoText();
  // Returns before SetBundleFileInfo, so the manager keeps whatever file information it had.
  if (text.empty()) {
    error_ = "Load from cache error!File info data is empty!";
    return false;
  }
  manager_.SetBundleFileInfo(text);
  return false;
}

// The last step of Dispose. Bundles are released only after the manager reports that its pending
// work has finished, and only if someone polls this handle.
bool WaitBundleManager::keepWaiting() {
  if (completed_) return false;
  if (!manager_.AllPendingFinished()) return true;
  completed_ = true;
  manager_.ReleaseAll(true);
  return false;
}

// ---------------------------------------------------------------- settings

std::string AssetManager::CachePath() { return Get().store.CachePath(); }
std::string AssetManager::DownloadingURL() { return BundleDownloadRequest::DownloadingURL(); }
void AssetManager::SetDownloadingURL(const std::string& url) {
  BundleDownloadRequest::SetDownloadingURL(url);
}
void AssetManager::SetDefualtUrlVariant(const std::string& v) {
  BundleDownloadRequest::SetDefualtUrlVariant(v);
}
int AssetManager::DownloadWorkerCount() { return Get().queue.Limit(); }
void AssetManager::SetDownloadWorkerCount(int n) { Get().queue.SetLimit(n); }
float AssetManager::UnusedBundleAutoReleaseTime() { return AssetBundleItem::UnusedBundleAutoReleaseTime; }
void AssetManager::SetUnusedBundleAutoReleaseTime(float s) {
  AssetBundleItem::UnusedBundleAutoReleaseTime = s;
}
bool AssetManager::ReleaseDependenciesBundle() { return AssetBundleItem::ReleaseDependenciesBundle; }
void AssetManager::SetReleaseDependenciesBundle(bool v) { AssetBundleItem::ReleaseDependenciesBundle = v; }
bool AssetManager::IgnoreHashCheck() { return Get().provider.IgnoreHashCheck; }
void AssetManager::SetIgnoreHashCheck(bool v) { Get().provider.IgnoreHashCheck = v; }
std::vector<std::string> AssetManager::ActiveVariants() { return Get().manager.ActiveVariants; }
void AssetManager::SetActiveVariants(std::vector<std::string> v) {
  Get().manager.ActiveVariants = std::move(v);
}
Engine::AssetBundleManifest* AssetManager::Manifest() { return Get().manager.Manifest(); }
bool AssetManager::HasManifest() { return Get().manager.HasManifest(); }
int AssetManager::ABCount() { return Get().manager.Count(); }
std::string AssetManager::GetABItemDetails() { return Get().manager.Details(); }
AssetBundleInfo AssetManager::GetBundleInfo(const std::string& name) { return Get().manager.Status(name); }
std::string AssetManager::GetBundleMd5(const std::string& name) { return Get().manager.GetBundleMd5(name); }
int AssetManager::GetBundleSize(const std::string& name) { return Get().manager.GetBundleSize(name); }
bool AssetManager::IsVersionCached(const std::string& name) {
  const std::string hash = GetBundleMd5(name);
  // A bundle without a known hash counts as not cached, and the provider is not asked.
  return !hash.empty() && IsVersionCached(name, hash);
}
bool AssetManager::IsVersionCached(const std::string& name, const std::string& hash) {
  return Get().provider.IsCached(name, hash);
}
bool AssetManager::UnloadAsseBundle(const std::string& name) { return Get().manager.Release(name); }
bool AssetManager::UnloadAsseBundleImmediate(const std::string& name) {
  return Get().manager.UnloadImmediate(name);
}
void AssetManager::AddResidentBundlePrefix(const std::string& prefix) {
  Get().manager.AddResidentPrefix(prefix);
}
void AssetManager::ReleaseAllBundles() { Get().manager.ReleaseAll(true); }
void AssetManager::ReleaseAllBundlesWithoutFI() { Get().manager.ReleaseAll(false); }
void AssetManager::ClearCache() { Get().store.ClearCache(); }
std::string AssetManager::LoadVersion() { return Get().store.LoadVersion(); }
void AssetManager::SaveVersion(const std::string& text) { Get().store.SaveVersion(text); }
std::string AssetManager::CalculateVersion() {
  Stack& s = Get();
  // The qualifier is needed: inside this class the plain name finds the member function and hides
  // the free function that does the work.
  return Velmora::CalculateVersion(s.manager.Manifest(), s.manager.FileInfo());
}
AssetCacheStore& AssetManager::CacheStore() { return Get().store; }
BundleProvider& AssetManager::Provider() { return Get().provider; }
AssetBundleManager& AssetManager::BundleManager() { return Get().manager; }
std::size_t AssetManager::PendingLoadCount() { return Get().pending.size(); }
std::size_t AssetManager::YieldActionCount() { return Get().yields.Count(); }

// ---------------------------------------------------------------- start-up

std::shared_ptr<WaitLoadManifest> AssetManager::LoadLocalManifest(const std::string& name) {
  Stack& s = Get();
  if (!s.manager.LoadLocalManifestBundle(name)) {
    Log().LogError("Can not load local manifest: " + name);
    return nullptr;
  }
  // FindItem has to follow the successful load call above, which is what gives the manager an item
  // under this name. The manager receives its manifest only when the handle is polled to its end.
  auto h = std::make_shared<WaitLoadManifest>(s.manager, s.manager.FindItem(name), name);
  s.pending.push_back(h);
  return h;
}

std::shared_ptr<WaitLoadManifest> AssetManager::LoadRemoteManifest(const std::string& name) {
  Stack& s = Get();
  // Opened before the manager asks for the bundle, so the shared download carries the manifest
  // validator. An error already present here means the request could not start; later failures
  // reach the handle through its bundle item.
  auto wait = s.provider.OpenUnversionedRemote(name, ManifestValidator());
  // The bundle manager makes its item over the same shared download.
  if (!wait->Error().empty() || !s.manager.LoadRemoteManifestBundle(name)) {
    Log().LogError("Can not load local manifest: " + name);
    return nullptr;
  }
  auto h = std::make_shared<WaitLoadManifest>(s.manager, s.manager.FindItem(name), name);
  s.pending.push_back(h);
  return h;
}

namespace {
// Polls by frame rather than awaiting a condition object: the compiler this builds
// with destroys non-trivial temporaries of a co_await expression twice.
Engine::Routine AwaitThen(std::function<bool()> done, std::function<void()> then) {
  while (!done()) co_await Engine::NextFrame{};
  // The condition is tested before the first wait, so work that is already done reaches this call
  // without costing a frame. Both functions are taken by value because the coroutine outlives the
  // call that started it.
  then();
}
}  // namespace

void AssetManager::LoadRemoteManifest(const std::string& name, ErrorCallback completion) {
  auto h = LoadRemoteManifest(name);
  if (!h) {
    // The callback is passed as a parameter and not captured: a coroutine keeps copies of its
    // parameters, while captures would die with this temporary lambda at the first suspension.
    Scheduler::RunCoroutine([](ErrorCallback c) -> Engine::Routine {
      co_await Engine::NextFrame{};
      c(std::string());
    }(std::move(completion)));
    return;
  }
  Scheduler::RunCoroutine(
      AwaitThen([h] { return h->IsDone(); }, [h, completion] { completion(h->Error()); }));
}

std::shared_ptr<WaitLoadBundleFileInfo> AssetManager::LoadBundleFileInfo() {
  Stack& s = Get();
  auto update = s.provider.UpdateUnversioned(AssetCacheStore::kFileJsonFile, &FileInfoValidator);
  return std::make_shared<WaitLoadBundleFileInfo>(update, s.manager, s.store);
}

void AssetManager::LoadBundleFileInfo(ErrorCallback completion) {
  auto h = LoadBundleFileInfo();
  // The three arguments are the waiting test, the work for each frame and the completion. Both
  // lambdas hold the handle, and the yield list is what polls it.
  Get().yields.Record(std::make_shared<CustomYieldAction>([h] { return h->keepWaiting(); }, nullptr,
                                                          [h, completion] { completion(h->Error()); }));
}

void AssetManager::LoadLocalBundleFileInfo() {
  Stack& s = Get();
  const std::string text = s.store.ReadFileInfoText();
  // With nothing in the cache the current file information is left alone, and the caller is not
  // told.
  if (!text.empty()) s.manager.SetBundleFileInfo(text);
}

std::shared_ptr<WaitUpdateAssetBundle> AssetManager::UpdateBundle(const std::string& name) {
  return UpdateBundle(name, GetBundleMd5(name));
}

std::shared_ptr<WaitUpdateAssetBundle> AssetManager::UpdateBundle(const std::string& name,
                                                                  const std::string& hash) {
  return Get().provider.Update(name, hash);
}

void AssetManager::UpdateBundle(const std::string& name, UpdateDelegate progress, ErrorCallback completion) {
  UpdateBundle(name, GetBundleMd5(name), std::move(progress), std::move(completion));
}

void AssetManager::UpdateBundle(const std::string& name, const std::string& hash, UpdateDelegate progress,
                                ErrorCallback completion) {
  auto h = UpdateBundle(name, hash);
  // Stays empty without a progress delegate, so the action has no work to do each frame. Each
  // lambda shares ownership of the handle, which lets the caller forget about the update.
  std::function<void()> perFrame;
  if (progress)
    perFrame = [h, progress] {
      progress(h->Progress(), h->DownloadSpeed(), h->BytesDownloaded(), h->ContentLength());
    };
  Get().yields.Record(std::make_shared<CustomYieldAction>([h] { return h->keepWaiting(); }, perFrame,
                                                          [h, completion] {
                                                            if (completion) completion(h->Error());
                                                          }));
}

// ---------------------------------------------------------------- loads

std::shared_ptr<WaitLoadObject> AssetManager::LoadObject(const std::string& bundleName,
                                                         const std::string& assetName, std::type_index type) {
  Stack& s = Get();
  // Takes one use of the bundle, which the request handle gives back when it ends. If the bundle
  // cannot be acquired, the caller gets a handle that carries the error instead of a null pointer.
  auto item = s.manager.AcquireAsync(bundleName);
  if (!item)
    return std::make_shared<WaitLoadObject>("Load asset bundle " + bundleName + ":" + assetName + " failed.");
  auto h = std::make_shared<WaitLoadObjectRequest>(s.manager, item, bundleName, assetName, type);
  s.pending.push_back(h);
  return h;
}

void AssetManager::LoadObject(const std::string& bundleName, const std::string& assetName,
                              std::type_index type, ObjectCallback completion) {
  auto h = LoadObject(bundleName, assetName, type);
  // A load that has already ended, such as one whose bundle could not be acquired, calls back
  // before this function returns. Others call back from Pump, so callers must be ready for both.
  if (!h->keepWaiting()) {
    if (completion) completion(h->GetObject(), h->Error());
    return;
  }
  Get().yields.Record(std::make_shared<CustomYieldAction>([h] { return h->keepWaiting(); }, nullptr,
                                                          [h, completion] {
                                                            if (completion)
                                                              completion(h->GetObject(), h->Error());
                                                          }));
}

Engine::Object* AssetManager::LoadObjectSync(const std::string& bundleName, const std::string& assetName,
                                             std::type_index type) {
  Stack& s = Get();
  auto item = s.manager.AcquireOpenedSync(bundleName);
  if (!item) return nullptr;
  Engine::Object* o = item->bundle->LoadAsset(assetName, type);
  // The use is held only for the length of the load. The local item pointer keeps the bundle item
  // reachable until then.
  s.manager.Release(bundleName);
  return o;
}

Engine::AssetBundle* AssetManager::LoadBundleSync(const std::string& name) {
  // Unlike LoadObjectSync, this keeps the use it acquired, so the bundle stays held until the
  // caller unloads it by name.
  auto item = Get().manager.AcquireOpenedSync(name);
  return item ? item->bundle.Get() : nullptr;
}

std::shared_ptr<WaitLoadLevel> AssetManager::LoadLevel(const std::string& bundleName,
                                                       const std::string& sceneName, int loadMode,
                                                       bool sync) {
  Stack& s = Get();
  auto item = s.manager.AcquireAsync(bundleName);
  if (!item)
    return std::make_shared<WaitLoadLevel>("Load Level " + bundleName + ":" + sceneName + " failed.");
  // Zero means a single load and every other value an additive one.
  const auto mode = loadMode == 0 ? Engine::LoadSceneMode::Single : Engine::LoadSceneMode::Additive;
  auto h = std::make_shared<WaitLoadLevelOperation>(s.manager, item, bundleName, sceneName, mode, sync);
  s.pending.push_back(h);
  if (mode == Engine::LoadSceneMode::Additive) {
    WaitLoadLevel::AdditiveSet().push_back(h.get());
  } else {
    // A new single load replaces the world, so additive loads not yet complete are cancelled:
    // their next OrderTest returns 0, or CompleteLevel unloads the scene they brought in. Additive
    // loads requested after this line join the set again and wait for the queue to empty.
    WaitLoadLevel::AdditiveSet().clear();
    WaitLoadLevel::SingleQueue().push_back(h.get());
  }
  return h;
}

void AssetManager::LoadLevel(const std::string& bundleName, const std::string& sceneName, int loadMode,
                             bool sync, ErrorCallback completion) {
  auto h = LoadLevel(bundleName, sceneName, loadMode, sync);
  Get().yields.Record(std::make_shared<CustomYieldAction>([h] { return h->keepWaiting(); }, nullptr,
                                                          [h, completion] {
                                                            if (completion) completion(h->Error());
                                                          }));
}

std::shared_ptr<WaitBundleManager> AssetManager::Dispose() {
  Stack& s = Get();
  // Raised first, so a Pump that led here stops at its next check. Recorded callbacks are then
  // dropped without being called. The level lists are emptied before the handles, whose
  // destructors find nothing left to remove.
  ++s.disposals;
  s.yields.Clear();
  s.provider.Dispose();
  s.manager.SetManifest(nullptr);
  WaitLoadLevel::AdditiveSet().clear();
  WaitLoadLevel::SingleQueue().clear();
  s.pending.clear();
  return std::make_shared<WaitBundleManager>(s.manager);
}

}  // namespace Velmora
