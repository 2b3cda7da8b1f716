#pragma once
// Turns a request for a bundle at a hash into an opened engine bundle: from the local
// files (the cache, else the package), else by downloading it into the cache first.
// Where a file comes from is the sources' business (AssetCacheStore, DownloadSource);
// a request is handed a file and opens it. Downloads run through a queue with a limit
// of concurrent transfers. Everything here runs on the main thread; the asset
// manager's frame pump calls Tick once per frame.

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Action.h"
#include "framework/assets/AssetCacheStore.h"
#include "framework/assets/DownloadSource.h"

namespace Velmora {

class BundleDownloadQueue;

// One bundle asked for: its file, downloaded first when it is not at hand, then opened
// unless nobody wants it open (an update, a disposal).
class BundleDownloadRequest {
 public:
  // Class-wide settings of the download address, set through the asset manager.
  static const std::string& DownloadingURL() { return DownloadSource::BaseUrl(); }
  // One trailing '/' is dropped.
  static void SetDownloadingURL(const std::string& url) { DownloadSource::SetBaseUrl(url); }
  static const std::string& DefualtUrlVariant() { return DownloadSource::DefaultVariant(); }
  static void SetDefualtUrlVariant(const std::string& v) { DownloadSource::SetDefaultVariant(v); }
  // "{0}/{1}?v={2}" with the name and version escaped; empty without a base address.
  static std::string MakeUrl(const std::string& bundleName, const std::string& hash) {
    return DownloadSource::MakeUrl(bundleName, hash);
  }

  // A file at hand (as the local source found it, or not): opened at once.
  BundleDownloadRequest(AssetCacheStore& store, BundleKey key, const SourceResult<BundleLocation>& file);
  // A download into the cache, then an open of the stored file unless `open` is false.
  BundleDownloadRequest(AssetCacheStore& store, BundleKey key, std::shared_ptr<BundleTransfer> transfer,
                        bool open);
  // A request that could not be made (a refused name or hash): failed with `reason`.
  static std::shared_ptr<BundleDownloadRequest> Refused(AssetCacheStore& store, BundleKey key,
                                                        std::string reason);

  const std::string& Name() const { return key_.name; }
  const std::string& Hash() const { return key_.hash; }
  const std::string& Url() const;
  const std::string& Error() const { return error_; }
  Engine::AssetBundle* Bundle() const { return bundle_.Get(); }
  bool IsDownload() const { return static_cast<bool>(transfer_); }
  // Queued or transferring: the download has not ended.
  bool InDownloadQueue() const { return transfer_ && !transferEnded_; }
  bool DownloadEnded() const { return transferEnded_; }
  bool DoNotOpen() const { return doNotOpen_; }
  bool Disposed() const { return disposed_; }
  // An open that shares an update-only download wants the bundle opened after all.
  void WantOpen() {
    if (!disposed_) doNotOpen_ = false;
  }
  void MarkDisposed() {
    disposed_ = true;
    doNotOpen_ = true;
  }

  std::uint64_t BytesDownloaded() const { return transfer_ ? transfer_->BytesDownloaded() : 0; }
  int ContentLength() const { return 0; }
  float Progress() const { return transfer_ ? transfer_->Progress() : 0.0f; }
  std::uint64_t DownloadSpeed() const { return transfer_ ? transfer_->DownloadSpeed() : 0; }

  // Called by the queue when the request may start its transfer.
  void Start(BundleDownloadQueue* queue);
  // One frame of work; false once the request is over (error, open, or an update done).
  bool Poll();

 private:
  BundleDownloadRequest(AssetCacheStore& store, BundleKey key) : store_(store), key_(std::move(key)) {}
  void PollTransfer();
  void PollOpen();
  void BeginOpen(const SourceResult<BundleLocation>& file);
  void EndTransfer();
  // The fixed text of a file that is not there.
  std::string NotInCache() const;

  AssetCacheStore& store_;
  BundleDownloadQueue* queue_ = nullptr;
  BundleKey key_;
  std::shared_ptr<BundleTransfer> transfer_;  // null for a file at hand
  bool transferEnded_ = false;
  bool doNotOpen_ = false;
  bool disposed_ = false;
  std::shared_ptr<Engine::AssetBundleCreateRequest> open_;
  BundleLocation openedFrom_;
  Engine::Ref<Engine::AssetBundle> bundle_;
  std::string error_;
  bool errorLogged_ = false;
};

class BundleDownloadQueue {
 public:
  int Limit() const { return limit_; }
  void SetLimit(int limit) { limit_ = limit < 1 ? 1 : limit; }
  void Enqueue(const std::shared_ptr<BundleDownloadRequest>& request);
  void Finished(BundleDownloadRequest* request);
  int ActiveCount() const { return static_cast<int>(active_.size()); }
  int WaitingCount() const { return static_cast<int>(waiting_.size()); }
  void Clear() {
    waiting_.clear();
    active_.clear();
  }
  // Raised with the URL when a download starts and when it ends, in any outcome. One
  // queue serves the process, so the events are the class's own.
  static inline Engine::Action<std::string> startEvent;
  static inline Engine::Action<std::string> finishEvent;
  // Raised right after finishEvent with the URL and why the download failed (empty when
  // it succeeded), for the program's own display; the scripts see finishEvent only.
  static inline Engine::Action<std::string, std::string> outcomeEvent;

 private:
  void StartOne(const std::shared_ptr<BundleDownloadRequest>& request);
  template <class... Args>
  void Raise(Engine::Action<Args...>& event, const Args&... args);
  int limit_ = 4;
  std::deque<std::shared_ptr<BundleDownloadRequest>> waiting_;
  std::vector<std::shared_ptr<BundleDownloadRequest>> active_;
};

// A wait on one bundle open.
class WaitLoadBundle {
 public:
  explicit WaitLoadBundle(std::shared_ptr<BundleDownloadRequest> request) : request_(std::move(request)) {}
  bool keepWaiting() const { return Error().empty() && !Bundle(); }
  bool IsDone() const { return !keepWaiting(); }
  std::string Error() const;
  Engine::AssetBundle* Bundle() const { return request_ ? request_->Bundle() : nullptr; }
  const std::shared_ptr<BundleDownloadRequest>& Request() const { return request_; }

 private:
  std::shared_ptr<BundleDownloadRequest> request_;
};

// A wait on one bundle update (download into the cache, no open).
class WaitUpdateAssetBundle {
 public:
  explicit WaitUpdateAssetBundle(std::shared_ptr<BundleDownloadRequest> request)
      : request_(std::move(request)) {}
  static std::shared_ptr<WaitUpdateAssetBundle> Completed() {
    return std::make_shared<WaitUpdateAssetBundle>(nullptr);
  }
  static std::shared_ptr<WaitUpdateAssetBundle> Failed(std::string error) {
    auto w = std::make_shared<WaitUpdateAssetBundle>(nullptr);
    w->error_ = std::move(error);
    return w;
  }
  bool keepWaiting() const;
  bool IsDone() const { return !keepWaiting(); }
  std::string Error() const { return request_ ? request_->Error() : error_; }
  int BytesDownloaded() const { return request_ ? static_cast<int>(request_->BytesDownloaded()) : 0; }
  int ContentLength() const { return 0; }
  float Progress() const { return request_ ? request_->Progress() : 0.0f; }
  int DownloadSpeed() const { return request_ ? static_cast<int>(request_->DownloadSpeed()) : 0; }

 private:
  std::shared_ptr<BundleDownloadRequest> request_;
  std::string error_;
};

class BundleProvider {
 public:
  BundleProvider(AssetCacheStore& store, BundleDownloadQueue& queue);

  // The expected size of a bundle's file (from the file information), 0 when unknown.
  std::function<int(const std::string&)> sizeOf;
  bool IgnoreHashCheck = false;

  std::shared_ptr<WaitLoadBundle> OpenAsync(const std::string& name, const std::string& hash);
  Engine::AssetBundle* OpenSync(const std::string& name, const std::string& hash);
  std::shared_ptr<WaitLoadBundle> OpenUnversionedLocal(const std::string& name);
  // `validator` (see BundleFileWriter) guards the cached copy against a bad reply.
  std::shared_ptr<WaitLoadBundle> OpenUnversionedRemote(
      const std::string& name, std::function<std::string(const std::string&)> validator = {});
  std::shared_ptr<WaitUpdateAssetBundle> Update(const std::string& name, const std::string& hash);
  std::shared_ptr<WaitUpdateAssetBundle> UpdateUnversioned(
      const std::string& name, std::function<std::string(const std::string&)> validator = {});

  bool IsCached(const std::string& name, const std::string& hash) {
    return store_.IsVersionPresent(name, hash);
  }
  bool IsDownloading(const std::string& name, const std::string& hash) const;

  void Tick();
  void Dispose();
  // Drops every request at once (a fresh world); their writers are abandoned.
  void Reset();
  void ClearPathMemo() { store_.ClearPathMemo(); }
  std::size_t LiveCount() const { return live_.size(); }

 private:
  std::shared_ptr<BundleDownloadRequest> FindLive(const std::string& name, const std::string& hash,
                                                  bool versioned) const;
  // An open of the local file found for `key` (kept live while it runs).
  std::shared_ptr<WaitLoadBundle> OpenAtHand(const BundleKey& key, const SourceResult<BundleLocation>& file);
  std::shared_ptr<BundleDownloadRequest> NewDownload(const BundleKey& key, bool updateOnly,
                                                     BundleTransfer::Validator validator = {});
  std::shared_ptr<WaitLoadBundle> Refused(const std::string& name, const std::string& hash,
                                          const std::string& reason);

  AssetCacheStore& store_;
  BundleDownloadQueue& queue_;
  DownloadSource download_{store_, sizeOf};
  std::list<std::shared_ptr<BundleDownloadRequest>> live_;
};

}  // namespace Velmora
