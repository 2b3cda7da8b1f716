/*
 * Gets bundles opened or downloaded without blocking, apart from OpenSync. BundleProvider checks
 * the name and hash, then opens a file at hand, joins a live request or creates a new download.
 * The queue lets a limited number of downloads run and starts waiting ones as others end. Tick
 * polls the live requests, and each moves from its transfer to a cache lookup and an asynchronous
 * open, ending with a bundle or an error text. Callers hold wait handles that read their state
 * from the shared request.
 */
#include "framework/assets/BundleProvider.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace Velmora {

// For a file already at hand, with no transfer. A failed lookup sets error_ during construction,
// which OpenAtHand checks before it keeps the request.
BundleDownloadRequest::BundleDownloadRequest(AssetCacheStore& store, BundleKey key,
                                             const SourceResult<BundleLocation>& file)
    : BundleDownloadRequest(store, std::move(key)) {
  BeginOpen(file);
}

BundleDownloadRequest::BundleDownloadRequest(AssetCacheStore& store, BundleKey key,
                                             std::shared_ptr<BundleTransfer> transfer, bool open)
    : BundleDownloadRequest(store, std::move(key)) {
  transfer_ = std::move(transfer);
  // A download made only to update the cache ends with its transfer and opens nothing.
  doNotOpen_ = !open;
}

// Makes a request that has failed from the start. It never joins live_, so Tick doesn't poll it
// and the reason reaches the caller through the handle alone.
std::shared_ptr<BundleDownloadRequest> BundleDownloadRequest::Refused(AssetCacheStore& store, BundleKey key,
                                                                      std::string reason) {
  std::shared_ptr<BundleDownloadRequest> r(new BundleDownloadRequest(store, std::move(key)));
  r->doNotOpen_ = true;
  r->error_ = std::move(reason);
  return r;
}

const std::string& BundleDownloadRequest::Url() const {
  // Static, so the returned reference stays valid when there is no transfer.
  static const std::string none;
  return transfer_ ? transfer_->Address() : none;
}

void BundleDownloadRequest::Start(BundleDownloadQueue* queue) {
  // Remembered so that EndTransfer can give the slot back. Only requests built with a transfer may
  // be started.
  queue_ = queue;
  transfer_->Start();
  // A transfer that cannot start fails the request at once; the next poll ends it.
  if (!transfer_->Result().ok()) error_ = "Invalid bundle name or hash: " + Name();
}

// Call it once the outcome is settled: Finished passes error_ to the outcome handlers and may
// start the next download.
void BundleDownloadRequest::EndTransfer() {
  transferEnded_ = true;
  BundleDownloadQueue* q = queue_;
  // Cleared before Finished runs, because handlers called from there may look at this request
  // again.
  queue_ = nullptr;
  if (q) q->Finished(this);
  transfer_->Close();
}

std::string BundleDownloadRequest::NotInCache() const {
  if (!transfer_) return "The asset at: " + Name() + " is not in the cache.";
  return key_.Versioned() ? "The asset at: " + Url() + " with hash " + Hash() + " is not in the cache."
                          : "The asset at: " + Url() + " is not in the cache.";
}

// A failed lookup and a null answer from OpenAsync end the same way, as "not in the cache".
void BundleDownloadRequest::BeginOpen(const SourceResult<BundleLocation>& file) {
  // Kept for PollOpen, which needs to know which file to delete if it proves unreadable.
  openedFrom_ = file.value;
  open_ = file.ok() ? store_.OpenAsync(file.value) : nullptr;
  if (!open_) error_ = NotInCache();
}

void BundleDownloadRequest::PollTransfer() {
  if (!transfer_->Poll()) return;
  const auto& ended = transfer_->Result();
  // doNotOpen_ is read only now, so its value at the end of the transfer decides, not the one at
  // the start. The file is looked up afresh because the download has just put it there.
  if (!ended.ok())
    error_ = ended.detail;
  else if (!doNotOpen_)
    BeginOpen(store_.Exists(key_));
  EndTransfer();
}

void BundleDownloadRequest::PollOpen() {
  if (!open_ || !open_->IsDone()) return;
  // Taken out of open_ first, so every outcome below leaves no open pending and the result is
  // handled once.
  auto done = std::move(open_);
  open_.reset();
  if (Engine::AssetBundle* b = done->assetBundle()) {
    bundle_ = Engine::Ref<Engine::AssetBundle>(b);
    return;
  }
  // Must come before the deletion below, or a good file would be removed merely because its bundle
  // is in use.
  if (done->AlreadyOpen()) {
    // The file is fine; the engine has this bundle open already.
    error_ = done->Error();
    return;
  }
  error_ = key_.Versioned()
               ? "The asset at: " + Name() + " with hash " + Hash() + " in cache is not an asset bundle."
               : "The asset at: " + Name() + " in cache is not an asset bundle.";
  // Only a file found in the cache is deleted; for any other location the error is all that
  // happens.
  if (openedFrom_.inCache) {
    // So the next attempt downloads it again.
    if (key_.Versioned()) store_.DeleteVersioned(Name(), Hash());
    store_.DeleteUnreadable(openedFrom_);
  }
}

// Returns true while the request needs more polls; on false Tick drops it, whether it succeeded or
// failed.
bool BundleDownloadRequest::Poll() {
  if (error_.empty()) {
    // Two separate tests, so an open begun by PollTransfer is looked at in the same poll.
    if (transfer_ && !transferEnded_) PollTransfer();
    if (error_.empty() && open_) PollOpen();
  } else if (transfer_ && transfer_->Started() && !transferEnded_) {
    // The request failed while its transfer was running. Ending it here frees the queue slot,
    // which would otherwise stay taken.
    transfer_->Abandon();
    EndTransfer();
  }
  if (!error_.empty()) {
    // Logged once, however often a failed request is polled.
    if (!errorLogged_) {
      errorLogged_ = true;
      Engine::Debug::LogError("AssetBundleProvider ERROR:" + error_ + ",bundleName=" + Name());
    }
    return false;
  }
  // An update has no bundle to wait for, so the end of its transfer is its success.
  if (doNotOpen_ && transferEnded_) return false;
  return !bundle_;
}

// Exceptions from handlers stop here. Passing through Finished, one would skip the loop that
// starts waiting downloads.
template <class... Args>
void BundleDownloadQueue::Raise(Engine::Action<Args...>& event, const Args&... args) {
  try {
    event.Invoke(args...);
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("Download event handler failed: ") + e.what());
  } catch (...) {
    Engine::Debug::LogError("Download event handler failed");
  }
}

void BundleDownloadQueue::StartOne(const std::shared_ptr<BundleDownloadRequest>& request) {
  // Counted as active before its start event, so a handler that enqueues another download sees the
  // slot taken.
  active_.push_back(request);
  request->Start(this);
  Raise(startEvent, request->Url());
}

void BundleDownloadQueue::Enqueue(const std::shared_ptr<BundleDownloadRequest>& request) {
  // With limit_ 2 and two downloads active, a third waits here until Finished starts it.
  if (static_cast<int>(active_.size()) >= limit_) {
    waiting_.push_back(request);
    return;
  }
  StartOne(request);
}

void BundleDownloadQueue::Finished(BundleDownloadRequest* request) {
  auto it =
      std::find_if(active_.begin(), active_.end(), [request](const auto& r) { return r.get() == request; });
  // A request that isn't active is ignored, so a second call raises no events and frees no slot.
  if (it == active_.end()) return;
  // Keeps the request alive past the erase, since both events below still read it.
  auto keep = *it;
  active_.erase(it);
  Raise(finishEvent, request->Url());
  Raise(outcomeEvent, request->Url(), request->Error());
  // Tested again on each round, because StartOne fills a slot and its handlers may enqueue more.
  while (static_cast<int>(active_.size()) < limit_ && !waiting_.empty()) {
    // Copied and popped before the start, whose handlers may change waiting_.
    auto next = waiting_.front();
    waiting_.pop_front();
    StartOne(next);
  }
}

std::string WaitLoadBundle::Error() const {
  if (!request_) return "No bundle request";
  // Disposal takes precedence over whatever error the request itself holds.
  if (request_->Disposed()) return "AssetManager Disposed";
  return request_->Error();
}

// An error ends the wait even if the request is still queued; having no request ends it too.
bool WaitUpdateAssetBundle::keepWaiting() const {
  if (!Error().empty()) return false;
  return request_ && request_->InDownloadQueue();
}

BundleProvider::BundleProvider(AssetCacheStore& store, BundleDownloadQueue& queue)
    : store_(store), queue_(queue) {}

// Lets callers share one download of the same file. Failed requests are passed over, so a retry
// gets a new one. Without `versioned`, the name alone decides and the hash is ignored.
std::shared_ptr<BundleDownloadRequest> BundleProvider::FindLive(const std::string& name,
                                                                const std::string& hash,
                                                                bool versioned) const {
  for (const auto& r : live_)
    if (r->Name() == name && (!versioned || r->Hash() == hash) && r->Error().empty()) return r;
  return nullptr;
}

std::shared_ptr<BundleDownloadRequest> BundleProvider::NewDownload(const BundleKey& key, bool updateOnly,
                                                                   BundleTransfer::Validator validator) {
  auto r = std::make_shared<BundleDownloadRequest>(store_, key, download_.Transfer(key, std::move(validator)),
                                                   !updateOnly);
  // Listed before it is queued: Enqueue may start it at once, and a start handler asking for the
  // same bundle must find it.
  live_.push_back(r);
  queue_.Enqueue(r);
  return r;
}

// Gives callers a handle carrying the reason, so they never have to test for null.
std::shared_ptr<WaitLoadBundle> BundleProvider::Refused(const std::string& name, const std::string& hash,
                                                        const std::string& reason) {
  return std::make_shared<WaitLoadBundle>(
      BundleDownloadRequest::Refused(store_, {name, hash, BundleLookup::AnyVersion}, reason));
}

std::shared_ptr<WaitLoadBundle> BundleProvider::OpenAtHand(const BundleKey& key,
                                                           const SourceResult<BundleLocation>& file) {
  auto r = std::make_shared<BundleDownloadRequest>(store_, key, file);
  if (r->Error().empty()) live_.push_back(r);  // polled by Tick until the open ends
  return std::make_shared<WaitLoadBundle>(r);
}

// Tries the cheapest source first: a file at hand, then a download already under way, then a new
// one.
std::shared_ptr<WaitLoadBundle> BundleProvider::OpenAsync(const std::string& name, const std::string& hash) {
  if (!IsSafeBundleName(name)) return Refused(name, hash, "Invalid bundle name: " + name);
  const BundleKey key{name, hash, BundleLookup::AnyVersion};
  if (hash.empty()) {
    // No known version (the hash check is off): whatever version is at hand, never a
    // download to a file name without a version.
    const auto any = store_.Exists(key);
    if (!any.ok()) return Refused(name, hash, "Bundle hash is invalid");
    return OpenAtHand(key, any);
  }
  if (!IsSafeHash(hash)) return Refused(name, hash, "Bundle hash is invalid");
  if (store_.IsVersionPresent(name, hash)) return OpenAtHand(key, store_.Exists(key));
  if (auto r = FindLive(name, hash, true)) {
    // The request found may come from Update, which was made not to open its file, so it is told
    // that a bundle is wanted now.
    r->WantOpen();
    return std::make_shared<WaitLoadBundle>(r);
  }
  return std::make_shared<WaitLoadBundle>(NewDownload(key, false));
}

// Opens only what is at hand and returns null otherwise; it neither downloads nor joins a live
// request.
Engine::AssetBundle* BundleProvider::OpenSync(const std::string& name, const std::string& hash) {
  if (!IsSafeBundleName(name)) return nullptr;
  const AssetCacheStore::Location where = store_.FindAnyVersion(name, hash);
  Engine::AssetBundle* bundle = store_.OpenSync(where);
  // A bundle that is already open says nothing against its file, so the file is deleted only after
  // other failures.
  if (!bundle && !Engine::AssetBundle::LastOpenWasAlreadyOpen()) store_.DeleteUnreadable(where);
  return bundle;
}

// Never downloads: a missing file gives a handle with the error.
std::shared_ptr<WaitLoadBundle> BundleProvider::OpenUnversionedLocal(const std::string& name) {
  if (!IsSafeBundleName(name)) return Refused(name, "", "Invalid bundle name: " + name);
  const BundleKey file{name, "", BundleLookup::Unversioned};
  return OpenAtHand(file, store_.Exists(file));
}

std::shared_ptr<WaitLoadBundle> BundleProvider::OpenUnversionedRemote(
    const std::string& name, std::function<std::string(const std::string&)> validator) {
  if (!IsSafeBundleName(name)) return Refused(name, "", "Invalid bundle name: " + name);
  // The store isn't asked first, so a copy at hand doesn't prevent the download. When a live
  // request is joined, it keeps its own validator and this one is unused.
  if (auto r = FindLive(name, "", false)) {
    r->WantOpen();
    return std::make_shared<WaitLoadBundle>(r);
  }
  return std::make_shared<WaitLoadBundle>(
      NewDownload({name, "", BundleLookup::Unversioned}, false, std::move(validator)));
}

std::shared_ptr<WaitUpdateAssetBundle> BundleProvider::Update(const std::string& name,
                                                              const std::string& hash) {
  if (hash.empty() || !IsSafeHash(hash)) return WaitUpdateAssetBundle::Failed("Bundle hash is invalid");
  if (!IsSafeBundleName(name)) return WaitUpdateAssetBundle::Failed("Invalid bundle name: " + name);
  // A hash identifies the content, so a version already present needs no request at all.
  if (store_.IsVersionPresent(name, hash)) return WaitUpdateAssetBundle::Completed();
  // No WantOpen here: joining for an update leaves the request's own choice to open or not as it
  // was.
  if (auto r = FindLive(name, hash, true)) return std::make_shared<WaitUpdateAssetBundle>(r);
  return std::make_shared<WaitUpdateAssetBundle>(NewDownload({name, hash, BundleLookup::AnyVersion}, true));
}

// Has no shortcut for a file already present, since a name without a hash can't show whether that
// copy is current.
std::shared_ptr<WaitUpdateAssetBundle> BundleProvider::UpdateUnversioned(
    const std::string& name, std::function<std::string(const std::string&)> validator) {
  if (!IsSafeBundleName(name)) return WaitUpdateAssetBundle::Failed("Invalid bundle name: " + name);
  if (auto r = FindLive(name, "", false)) return std::make_shared<WaitUpdateAssetBundle>(r);
  return std::make_shared<WaitUpdateAssetBundle>(
      NewDownload({name, "", BundleLookup::Unversioned}, true, std::move(validator)));
}

// The hash must match exactly, so a download without a version is found only by an empty hash.
bool BundleProvider::IsDownloading(const std::string& name, const std::string& hash) const {
  for (const auto& r : live_)
    if (r->Name() == name && r->Hash() == hash && r->InDownloadQueue()) return true;
  return false;
}

void BundleProvider::Tick() {
  // A poll may end a download and start the next one, which only appends to the
  // queue; the live list itself changes only here and in the open calls.
  for (auto it = live_.begin(); it != live_.end();) {
    // Holds the request through its poll and past the erase below.
    auto keep = *it;
    if (keep->Poll())
      ++it;
    else
      it = live_.erase(it);
  }
}

void BundleProvider::Reset() {
  // Requests still held by a handle live on, but Tick no longer advances them.
  live_.clear();
  queue_.Clear();
}

// Marks only downloads still under way, whose load handles then report "AssetManager Disposed".
// Ended downloads and files opened from at hand keep their own result.
void BundleProvider::Dispose() {
  for (const auto& r : live_)
    if (r->IsDownload() && !r->DownloadEnded()) r->MarkDisposed();
}

}  // namespace Velmora
