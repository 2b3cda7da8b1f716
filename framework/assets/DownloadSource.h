#pragma once
// The download address as a source of bundle files: fetching a file from it is one
// transfer of the file into the cache, whose body the writer thread stores
// (BundleFileWriter). Transfers are started by the download queue. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/assets/BundleSource.h"

namespace Engine {
class WebRequest;
}

namespace Velmora {

class AssetCacheStore;
class BundleFileWriter;

// One download of one file into the cache.
class BundleTransfer final : public BundleFetch {
 public:
  // Checks a body before it may replace the cached file (see BundleFileWriter).
  using Validator = std::function<std::string(const std::string& bytes)>;

  // `expectedSize` 0: not checked.
  BundleTransfer(AssetCacheStore& store, BundleKey key, std::string url, std::int64_t expectedSize,
                 Validator validator);
  ~BundleTransfer() override;  // abandons an unfinished writer

  // Sends the request; a writer that cannot be made ends the transfer (InvalidName).
  void Start();
  bool Started() const { return started_; }
  // Progress and the end: a network error, a bad response code or a writer's failure
  // (Transfer, with the reason as detail), or the file stored in the cache.
  bool Poll() override;
  // Drops the writer, deleting its temporary file.
  void Abandon();
  // Lets go of the web request once the queue is told of the end.
  void Close();

  const std::string& Address() const override { return url_; }
  std::uint64_t BytesDownloaded() const override { return bytesDownloaded_; }
  float Progress() const override { return progress_; }
  std::uint64_t DownloadSpeed() const override { return speed_; }

 private:
  void Fail(SourceError error, std::string detail);
  void Measure();

  AssetCacheStore& store_;
  BundleKey key_;
  std::string url_;
  std::int64_t expectedSize_;
  Validator validator_;
  bool started_ = false;
  bool ended_ = false;
  std::shared_ptr<Engine::WebRequest> web_;
  std::shared_ptr<BundleFileWriter> writer_;

  std::uint64_t bytesDownloaded_ = 0;
  float progress_ = 0;
  std::uint64_t speed_ = 0;
  float windowLeft_ = 0.05f;
  float windowElapsed_ = 0;
  std::uint64_t windowBytes_ = 0;
};

class DownloadSource final : public BundleSource {
 public:
  // One address serves the process.
  static const std::string& BaseUrl();
  static void SetBaseUrl(const std::string& url);  // one trailing '/' is dropped
  static const std::string& DefaultVariant();
  static void SetDefaultVariant(const std::string& v);
  // "{0}/{1}?v={2}" with the name and version escaped; empty without a base address.
  static std::string MakeUrl(const std::string& bundleName, const std::string& hash);

  // `sizeOf` gives the file information's size of a bundle (0 when unknown).
  DownloadSource(AssetCacheStore& store, const std::function<int(const std::string&)>& sizeOf)
      : store_(store), sizeOf_(sizeOf) {}

  // The address of the file; NotFound without a base address.
  SourceResult<BundleLocation> Exists(const BundleKey& key) override;
  // The size the file information announces for a version; NotFound when it has none.
  SourceResult<std::uint64_t> Size(const BundleKey& key) override;
  // Nothing is read from the network at once: Unreadable.
  SourceResult<std::string> Read(const BundleKey& key) override;
  std::shared_ptr<BundleFetch> Open(const BundleKey& key) override { return Transfer(key); }
  // `validator` (see BundleFileWriter) guards the cached copy against a bad reply.
  std::shared_ptr<BundleTransfer> Transfer(const BundleKey& key, BundleTransfer::Validator validator = {});

 private:
  // The size a versioned file's writer checks, 0 for none.
  std::int64_t ExpectedSize(const BundleKey& key) const;

  AssetCacheStore& store_;
  const std::function<int(const std::string&)>& sizeOf_;
};

}  // namespace Velmora
