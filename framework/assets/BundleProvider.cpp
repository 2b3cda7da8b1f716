#include "framework/assets/BundleProvider.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "framework/assets/BundleFileWriter.h"

namespace Velmora {

namespace {
std::string& UrlBase() {
  static std::string s;
  return s;
}
std::string& UrlVariant() {
  static std::string s;
  return s;
}
}  // namespace

const std::string& BundleDownloadRequest::DownloadingURL() { return UrlBase(); }
void BundleDownloadRequest::SetDownloadingURL(const std::string& url) {
  UrlBase() = (!url.empty() && url.back() == '/') ? url.substr(0, url.size() - 1) : url;
}
const std::string& BundleDownloadRequest::DefualtUrlVariant() { return UrlVariant(); }
void BundleDownloadRequest::SetDefualtUrlVariant(const std::string& v) { UrlVariant() = v; }

std::string BundleDownloadRequest::MakeUrl(const std::string& bundleName, const std::string& hash) {
  if (UrlBase().empty()) return {};
  const std::string v = hash.empty() ? UrlVariant() : hash;
  std::string q = EscapeUrlPath(v);
  // The version is a query value: a '/' in it is escaped too.
  for (size_t i = q.find('/'); i != std::string::npos; i = q.find('/', i)) q.replace(i, 1, "%2F");
  return UrlBase() + "/" + EscapeUrlPath(bundleName) + "?v=" + q;
}

BundleDownloadRequest::BundleDownloadRequest(AssetCacheStore& store, std::string name, std::string hash, bool versioned,
                                             bool updateOnly, std::int64_t expectedSize)
    : store_(store),
      name_(std::move(name)),
      hash_(std::move(hash)),
      versioned_(versioned),
      isDownload_(true),
      doNotOpen_(updateOnly),
      expectedSize_(expectedSize) {
  url_ = MakeUrl(name_, hash_);
}

BundleDownloadRequest::BundleDownloadRequest(AssetCacheStore& store, std::string name, std::string hash, bool versioned,
                                             AssetCacheStore::Location file)
    : store_(store), name_(std::move(name)), hash_(std::move(hash)), versioned_(versioned), isDownload_(false) {
  BeginOpen(file);
}

BundleDownloadRequest::~BundleDownloadRequest() {
  if (writer_) writer_->Abandon();
}

void BundleDownloadRequest::Start(BundleDownloadQueue* queue) {
  queue_ = queue;
  started_ = true;
  web_ = Engine::WebRequest::Get(url_);
  writer_ = versioned_ ? store_.CreateWriter(name_, expectedSize_, hash_) : store_.CreateUnversionedWriter(name_);
  if (!writer_) {
    error_ = "Invalid bundle name or hash: " + name_;
    return;  // the next poll ends the download
  }
  writer_->SetWebRequest(web_);
  if (validator_) writer_->SetValidator(validator_);
  web_->SendWebRequest();
}

void BundleDownloadRequest::Abandon() {
  if (writer_) writer_->Abandon();
  writer_.reset();
}

void BundleDownloadRequest::EndDownload() {
  downloadEnded_ = true;
  BundleDownloadQueue* q = queue_;
  queue_ = nullptr;
  auto keep = web_;
  web_.reset();
  if (q) q->Finished(this);
}

void BundleDownloadRequest::BeginOpen(const AssetCacheStore::Location& file) {
  openedFrom_ = file;
  open_ = store_.OpenAsync(file);
  if (!open_) {
    error_ = versioned_ ? "The asset at: " + url_ + " with hash " + hash_ + " is not in the cache."
                        : "The asset at: " + url_ + " is not in the cache.";
    if (!isDownload_) error_ = "The asset at: " + name_ + " is not in the cache.";
  }
}

void BundleDownloadRequest::PollDownload() {
  if (!started_ || downloadEnded_) return;
  if (!web_) {  // the start itself failed
    Abandon();
    EndDownload();
    return;
  }
  if (writer_) writer_->Check();

  const std::uint64_t now = web_->downloadedBytes();
  windowBytes_ += now - std::min(now, bytesDownloaded_);
  bytesDownloaded_ = std::max(bytesDownloaded_, now);
  progress_ = std::max(progress_, web_->downloadProgress());
  const float dt = Engine::Time::UnscaledDeltaTime();
  windowLeft_ -= dt;
  windowElapsed_ += dt;
  if (windowLeft_ <= 0) {
    speed_ = windowElapsed_ > 0 ? static_cast<std::uint64_t>(static_cast<double>(windowBytes_) / windowElapsed_) : 0;
    windowLeft_ = speed_ != 0 ? 0.5f : 0.05f;
    windowElapsed_ = 0;
    windowBytes_ = 0;
  }

  const long code = web_->responseCode();
  if (web_->isNetworkError()) {
    Abandon();
    error_ = web_->error();
  } else if (code >= 400 || (web_->isDone() && code <= 0)) {
    Abandon();
    error_ = std::to_string(code);
  } else if (writer_ && !writer_->Error().empty()) {
    error_ = writer_->Error();
    Abandon();
  } else if (!web_->isDone() || !writer_ || !writer_->Finished()) {
    return;
  } else {
    writer_.reset();
    // The writer deleted the bundle's other versions: no memo may still point at one.
    if (versioned_) store_.ForgetName(name_);
    if (!doNotOpen_) BeginOpen(versioned_ ? store_.FindAnyVersion(name_, hash_) : store_.FindUnversioned(name_));
  }
  EndDownload();
}

void BundleDownloadRequest::PollOpen() {
  if (!open_ || !open_->IsDone()) return;
  auto done = std::move(open_);
  open_.reset();
  if (Engine::AssetBundle* b = done->assetBundle()) {
    bundle_ = Engine::Ref<Engine::AssetBundle>(b);
    return;
  }
  if (done->AlreadyOpen()) {
    // The file is fine; the engine has this bundle open already.
    error_ = done->Error();
    return;
  }
  error_ = versioned_ ? "The asset at: " + name_ + " with hash " + hash_ + " in cache is not an asset bundle."
                      : "The asset at: " + name_ + " in cache is not an asset bundle.";
  if (openedFrom_.inCache) {
    // So the next attempt downloads it again.
    if (versioned_) store_.DeleteVersioned(name_, hash_);
    store_.DeleteUnreadable(openedFrom_);
  }
}

bool BundleDownloadRequest::Poll() {
  if (error_.empty()) {
    if (isDownload_ && !downloadEnded_) PollDownload();
    if (error_.empty() && open_) PollOpen();
  } else if (isDownload_ && started_ && !downloadEnded_) {
    Abandon();
    EndDownload();
  }
  if (!error_.empty()) {
    if (!errorLogged_) {
      errorLogged_ = true;
      Engine::Debug::LogError("AssetBundleProvider ERROR:" + error_ + ",bundleName=" + name_);
    }
    return false;
  }
  if (doNotOpen_ && downloadEnded_) return false;
  return !bundle_;
}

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
  active_.push_back(request);
  request->Start(this);
  Raise(startEvent, request->Url());
}

void BundleDownloadQueue::Enqueue(const std::shared_ptr<BundleDownloadRequest>& request) {
  if (static_cast<int>(active_.size()) >= limit_) {
    waiting_.push_back(request);
    return;
  }
  StartOne(request);
}

void BundleDownloadQueue::Finished(BundleDownloadRequest* request) {
  auto it = std::find_if(active_.begin(), active_.end(), [request](const auto& r) { return r.get() == request; });
  if (it == active_.end()) return;
  auto keep = *it;
  active_.erase(it);
  Raise(finishEvent, request->Url());
  Raise(outcomeEvent, request->Url(), request->Error());
  while (static_cast<int>(active_.size()) < limit_ && !waiting_.empty()) {
    auto next = waiting_.front();
    waiting_.pop_front();
    StartOne(next);
  }
}

std::string WaitLoadBundle::Error() const {
  if (!request_) return "No bundle request";
  if (request_->Disposed()) return "AssetManager Disposed";
  return request_->Error();
}

bool WaitUpdateAssetBundle::keepWaiting() const {
  if (!Error().empty()) return false;
  return request_ && request_->InDownloadQueue();
}

BundleProvider::BundleProvider(AssetCacheStore& store, BundleDownloadQueue& queue) : store_(store), queue_(queue) {}

std::shared_ptr<BundleDownloadRequest> BundleProvider::FindLive(const std::string& name, const std::string& hash,
                                                               bool versioned) const {
  for (const auto& r : live_)
    if (r->Name() == name && (!versioned || r->Hash() == hash) && r->Error().empty()) return r;
  return nullptr;
}

std::shared_ptr<BundleDownloadRequest> BundleProvider::NewDownload(const std::string& name, const std::string& hash,
                                                                  bool versioned, bool updateOnly,
                                                                  std::function<std::string(const std::string&)> validator) {
  const std::int64_t size = (versioned && sizeOf) ? sizeOf(name) : 0;
  auto r = std::make_shared<BundleDownloadRequest>(store_, name, hash, versioned, updateOnly, size);
  r->SetValidator(std::move(validator));
  live_.push_back(r);
  queue_.Enqueue(r);
  return r;
}

std::shared_ptr<WaitLoadBundle> BundleProvider::Refused(const std::string& name, const std::string& hash,
                                                        const std::string& reason) {
  auto r = std::make_shared<BundleDownloadRequest>(store_, name, hash, true, true, 0);
  r->Fail(reason);
  return std::make_shared<WaitLoadBundle>(r);
}

std::shared_ptr<WaitLoadBundle> BundleProvider::OpenAsync(const std::string& name, const std::string& hash) {
  if (!IsSafeBundleName(name)) return Refused(name, hash, "Invalid bundle name: " + name);
  if (hash.empty()) {
    // No known version (the hash check is off): whatever version is at hand, never a
    // download to a file name without a version.
    AssetCacheStore::Location any = store_.FindAnyVersion(name, hash);
    if (any.empty()) return Refused(name, hash, "Bundle hash is invalid");
    auto r = std::make_shared<BundleDownloadRequest>(store_, name, hash, true, any);
    if (r->Error().empty()) live_.push_back(r);  // polled by Tick until the open ends
    return std::make_shared<WaitLoadBundle>(r);
  }
  if (!IsSafeHash(hash)) return Refused(name, hash, "Bundle hash is invalid");
  if (store_.IsVersionPresent(name, hash)) {
    auto r = std::make_shared<BundleDownloadRequest>(store_, name, hash, true, store_.FindAnyVersion(name, hash));
    if (r->Error().empty()) live_.push_back(r);
    return std::make_shared<WaitLoadBundle>(r);
  }
  if (auto r = FindLive(name, hash, true)) {
    r->WantOpen();
    return std::make_shared<WaitLoadBundle>(r);
  }
  return std::make_shared<WaitLoadBundle>(NewDownload(name, hash, true, false));
}

Engine::AssetBundle* BundleProvider::OpenSync(const std::string& name, const std::string& hash) {
  if (!IsSafeBundleName(name)) return nullptr;
  const AssetCacheStore::Location where = store_.FindAnyVersion(name, hash);
  Engine::AssetBundle* bundle = store_.OpenSync(where);
  if (!bundle && !Engine::AssetBundle::LastOpenWasAlreadyOpen()) store_.DeleteUnreadable(where);
  return bundle;
}

std::shared_ptr<WaitLoadBundle> BundleProvider::OpenUnversionedLocal(const std::string& name) {
  if (!IsSafeBundleName(name)) return Refused(name, "", "Invalid bundle name: " + name);
  auto r = std::make_shared<BundleDownloadRequest>(store_, name, "", false, store_.FindUnversioned(name));
  if (r->Error().empty()) live_.push_back(r);
  return std::make_shared<WaitLoadBundle>(r);
}

std::shared_ptr<WaitLoadBundle> BundleProvider::OpenUnversionedRemote(
    const std::string& name, std::function<std::string(const std::string&)> validator) {
  if (!IsSafeBundleName(name)) return Refused(name, "", "Invalid bundle name: " + name);
  if (auto r = FindLive(name, "", false)) {
    r->WantOpen();
    return std::make_shared<WaitLoadBundle>(r);
  }
  return std::make_shared<WaitLoadBundle>(NewDownload(name, "", false, false, std::move(validator)));
}

std::shared_ptr<WaitUpdateAssetBundle> BundleProvider::Update(const std::string& name, const std::string& hash) {
  if (hash.empty() || !IsSafeHash(hash)) return WaitUpdateAssetBundle::Failed("Bundle hash is invalid");
  if (!IsSafeBundleName(name)) return WaitUpdateAssetBundle::Failed("Invalid bundle name: " + name);
  if (store_.IsVersionPresent(name, hash)) return WaitUpdateAssetBundle::Completed();
  if (auto r = FindLive(name, hash, true)) return std::make_shared<WaitUpdateAssetBundle>(r);
  return std::make_shared<WaitUpdateAssetBundle>(NewDownload(name, hash, true, true));
}

std::shared_ptr<WaitUpdateAssetBundle> BundleProvider::UpdateUnversioned(
    const std::string& name, std::function<std::string(const std::string&)> validator) {
  if (!IsSafeBundleName(name)) return WaitUpdateAssetBundle::Failed("Invalid bundle name: " + name);
  if (auto r = FindLive(name, "", false)) return std::make_shared<WaitUpdateAssetBundle>(r);
  return std::make_shared<WaitUpdateAssetBundle>(NewDownload(name, "", false, true, std::move(validator)));
}

bool BundleProvider::IsDownloading(const std::string& name, const std::string& hash) const {
  for (const auto& r : live_)
    if (r->Name() == name && r->Hash() == hash && r->InDownloadQueue()) return true;
  return false;
}

void BundleProvider::Tick() {
  // A poll may end a download and start the next one, which only appends to the
  // queue; the live list itself changes only here and in the open calls.
  for (auto it = live_.begin(); it != live_.end();) {
    auto keep = *it;
    if (keep->Poll()) ++it;
    else it = live_.erase(it);
  }
}

void BundleProvider::Reset() {
  live_.clear();
  queue_.Clear();
}

void BundleProvider::Dispose() {
  for (const auto& r : live_)
    if (r->IsDownload() && !r->DownloadEnded()) r->MarkDisposed();
}

}  // namespace Velmora
