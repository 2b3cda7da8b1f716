/*
 * Builds download addresses and runs one web transfer per file into the cache. DownloadSource
 * turns a key into a BundleTransfer that holds its URL and expected size, but nothing is sent
 * until Start. From then on Poll must run each frame until it returns true. The web request brings
 * the bytes and the writer made by the store keeps them, so a transfer succeeds only once both
 * have finished. The base address and the default variant are shared by the whole process.
 */
#include "framework/assets/DownloadSource.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "framework/assets/AssetCacheStore.h"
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

const std::string& DownloadSource::BaseUrl() { return UrlBase(); }
// MakeUrl adds its own '/', so one kept here would be doubled. Of several only the last goes:
// "host/a//" is stored as "host/a/".
void DownloadSource::SetBaseUrl(const std::string& url) {
  UrlBase() = (!url.empty() && url.back() == '/') ? url.substr(0, url.size() - 1) : url;
}
const std::string& DownloadSource::DefaultVariant() { return UrlVariant(); }
void DownloadSource::SetDefaultVariant(const std::string& v) { UrlVariant() = v; }

std::string DownloadSource::MakeUrl(const std::string& bundleName, const std::string& hash) {
  if (UrlBase().empty()) return {};
  // An empty hash falls back to the default variant: with the variant "a/1" the address ends in
  // "?v=a%2F1".
  const std::string v = hash.empty() ? UrlVariant() : hash;
  std::string q = EscapeUrlPath(v);
  // The version is a query value: a '/' in it is escaped too.
  for (size_t i = q.find('/'); i != std::string::npos; i = q.find('/', i)) q.replace(i, 1, "%2F");
  return UrlBase() + "/" + EscapeUrlPath(bundleName) + "?v=" + q;
}

SourceResult<BundleLocation> DownloadSource::Exists(const BundleKey& key) {
  SourceResult<BundleLocation> r;
  r.name = key.name;
  // An empty hash is accepted for a versioned key, because MakeUrl then uses the default variant.
  if (!IsSafeBundleName(key.name) || (key.Versioned() && !key.hash.empty() && !IsSafeHash(key.hash))) {
    r.error = SourceError::InvalidName;
    return r;
  }
  // The path of this result is a URL, not a file, and inCache stays false.
  r.value.path = MakeUrl(key.name, key.hash);
  if (r.value.empty()) r.error = SourceError::NotFound;
  return r;
}

std::int64_t DownloadSource::ExpectedSize(const BundleKey& key) const {
  // sizeOf_ refers to a function held elsewhere, so one assigned after construction is still seen
  // here. While it is empty the size is 0.
  return (key.Versioned() && sizeOf_) ? sizeOf_(key.name) : 0;
}

SourceResult<std::uint64_t> DownloadSource::Size(const BundleKey& key) {
  SourceResult<std::uint64_t> r;
  r.name = key.name;
  const std::int64_t size = ExpectedSize(key);
  if (size <= 0)
    r.error = SourceError::NotFound;
  else
    r.value = static_cast<std::uint64_t>(size);
  return r;
}

SourceResult<std::string> DownloadSource::Read(const BundleKey& key) {
  SourceResult<std::string> r;
  r.error = SourceError::Unreadable;
  r.name = key.name;
  return r;
}

std::shared_ptr<BundleTransfer> DownloadSource::Transfer(const BundleKey& key,
                                                         BundleTransfer::Validator validator) {
  return std::make_shared<BundleTransfer>(store_, key, MakeUrl(key.name, key.hash), ExpectedSize(key),
                                          std::move(validator));
}

BundleTransfer::BundleTransfer(AssetCacheStore& store, BundleKey key, std::string url,
                               std::int64_t expectedSize, Validator validator)
    : store_(store),
      key_(std::move(key)),
      url_(std::move(url)),
      expectedSize_(expectedSize),
      validator_(std::move(validator)) {
  result_.name = key_.name;
}

BundleTransfer::~BundleTransfer() {
  if (writer_) writer_->Abandon();
}

void BundleTransfer::Fail(SourceError error, std::string detail) {
  result_.error = error;
  result_.detail = std::move(detail);
}

void BundleTransfer::Start() {
  started_ = true;
  web_ = Engine::WebRequest::Get(url_);
  writer_ = key_.Versioned() ? store_.CreateWriter(key_.name, expectedSize_, key_.hash)
                             : store_.CreateUnversionedWriter(key_.name);
  if (!writer_) {
    Fail(SourceError::InvalidName, {});
    return;  // the next poll ends the transfer
  }
  // The writer and its validator are attached before the request is sent, so they are in place for
  // the first byte.
  writer_->SetWebRequest(web_);
  if (validator_) writer_->SetValidator(validator_);
  web_->SendWebRequest();
}

void BundleTransfer::Abandon() {
  if (writer_) writer_->Abandon();
  writer_.reset();
}

// Poll uses web_ until ended_ is set, so this may be called only after Poll has returned true.
void BundleTransfer::Close() { web_.reset(); }

// Speed is averaged over a window, not per frame. With the first window of 0.05 s and frames of
// 0.02 s bringing 1000 bytes each, the third frame closes it: 3000 bytes over 0.06 s, about 50000
// per second.
void BundleTransfer::Measure() {
  const std::uint64_t now = web_->downloadedBytes();
  // The min keeps the unsigned difference from wrapping when the counter falls: 300 now after 500
  // before adds 300 - 300 = 0.
  windowBytes_ += now - std::min(now, bytesDownloaded_);
  bytesDownloaded_ = std::max(bytesDownloaded_, now);
  progress_ = std::max(progress_, web_->downloadProgress());
  const float dt = Engine::Time::UnscaledDeltaTime();
  windowLeft_ -= dt;
  windowElapsed_ += dt;
  if (windowLeft_ <= 0) {
    speed_ = windowElapsed_ > 0
                 ? static_cast<std::uint64_t>(static_cast<double>(windowBytes_) / windowElapsed_)
                 : 0;
    // While nothing arrives the window stays short, so a resumed transfer shows a speed soon.
    windowLeft_ = speed_ != 0 ? 0.5f : 0.05f;
    windowElapsed_ = 0;
    windowBytes_ = 0;
  }
}

bool BundleTransfer::Poll() {
  if (!started_) return false;  // still waiting in the queue
  if (ended_) return true;
  if (!result_.ok()) {  // the start itself failed
    Abandon();
    ended_ = true;
    return true;
  }
  if (writer_) writer_->Check();
  Measure();

  const long code = web_->responseCode();
  if (web_->isNetworkError()) {
    Abandon();
    Fail(SourceError::Transfer, web_->error());
  } else if (code >= 400 || (web_->isDone() && code <= 0)) {
    // Covers a status of 400 or more, even before the request is done, and a request that is done
    // without a positive status. A 404 gives the detail "404".
    Abandon();
    Fail(SourceError::Transfer, std::to_string(code));
  } else if (writer_ && !writer_->Error().empty()) {
    // The reason is copied first, because Abandon resets writer_.
    Fail(SourceError::Transfer, writer_->Error());
    Abandon();
  } else if (!web_->isDone() || !writer_ || !writer_->Finished()) {
    // The request can be done while the writer is still storing the body, so both are waited for.
    return false;
  } else {
    // Released without Abandon, since the file is now stored; a null writer_ also keeps the
    // destructor from abandoning it.
    writer_.reset();
    // The writer deleted the bundle's other versions: no memo may still point at one.
    if (key_.Versioned()) store_.ForgetName(key_.name);
  }
  ended_ = true;
  return true;
}

}  // namespace Velmora
