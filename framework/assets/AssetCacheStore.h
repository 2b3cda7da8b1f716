#pragma once
// Where a bundle's file is: the writable cache directory (filled by downloads) first,
// then the files packaged with the application. The store is the local files' source,
// made of those two sources. Also the version text, the file information text, the
// writers of downloads and the deletion of stale entries.
// Bundle names and hashes come from downloaded catalogues, so every path made here
// checks them first: a name that could leave the cache directory finds nothing.
// Main thread only (the writers' file work runs on the writer thread).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/assets/BundleSource.h"

namespace Engine {
class AssetBundle;
class AssetBundleCreateRequest;
}  // namespace Engine

namespace Velmora {

class BundleFileWriter;

// '/'-separated parts, none empty, "." or "..", and no '\', ':' or NUL.
bool IsSafeBundleName(std::string_view name);
// One or more of [0-9A-Za-z].
bool IsSafeHash(std::string_view hash);
// Percent-escapes everything but unreserved characters and '/'.
std::string EscapeUrlPath(std::string_view text);

class AssetCacheStore;

// The writable cache directory, filled by downloads.
class CacheSource final : public BundleSource {
 public:
  explicit CacheSource(AssetCacheStore& store) : store_(store) {}
  SourceResult<BundleLocation> Exists(const BundleKey& key) override;
  SourceResult<std::uint64_t> Size(const BundleKey& key) override;
  SourceResult<std::string> Read(const BundleKey& key) override;
  std::shared_ptr<BundleFetch> Open(const BundleKey& key) override { return BundleFetch::Ended(Exists(key)); }

 private:
  AssetCacheStore& store_;
};

// The files packaged with the application, under "AssetBundle/" (see StreamingAssets).
class PackageSource final : public BundleSource {
 public:
  SourceResult<BundleLocation> Exists(const BundleKey& key) override;
  SourceResult<std::uint64_t> Size(const BundleKey& key) override;
  // The bytes after the package's leading byte offset.
  SourceResult<std::string> Read(const BundleKey& key) override;
  std::shared_ptr<BundleFetch> Open(const BundleKey& key) override { return BundleFetch::Ended(Exists(key)); }
  // Read as ASCII text, the way the platform decodes packaged text; empty when absent.
  std::string ReadText(const BundleKey& key);
};

class AssetCacheStore final : public BundleSource {
 public:
  static constexpr const char* kVersionFile = "version.txt";
  static constexpr const char* kFileInfoFile = "file_info.txt";
  static constexpr const char* kFileJsonFile = "file_json.txt";

  // Starts the background file writer.
  AssetCacheStore();

  // The persistent data directory + "AssetCache", fixed at first use.
  const std::string& CachePath();
  // Moves the cache (tests and tools); forgets every memoised path.
  void SetCachePath(std::string path);

  using Location = BundleLocation;

  // The local files: the cache first, then the package; versioned lookups are memoised.
  SourceResult<BundleLocation> Exists(const BundleKey& key) override;
  SourceResult<std::uint64_t> Size(const BundleKey& key) override;
  SourceResult<std::string> Read(const BundleKey& key) override;
  std::shared_ptr<BundleFetch> Open(const BundleKey& key) override { return BundleFetch::Ended(Exists(key)); }

  // "{0}-{1}.ab"
  static std::string VersionedFileName(const std::string& name, const std::string& hash);
  std::string PathInCache(const std::string& name);

  Location FindVersioned(const std::string& name, const std::string& hash);
  bool IsVersionPresent(const std::string& name, const std::string& hash) {
    return !FindVersioned(name, hash).empty();
  }
  Location FindAnyVersion(const std::string& name, const std::string& hash);
  Location FindUnversioned(const std::string& name);

  Engine::AssetBundle* OpenSync(const Location& where);
  std::shared_ptr<Engine::AssetBundleCreateRequest> OpenAsync(const Location& where);

  std::string LoadVersion();
  void SaveVersion(const std::string& text);
  std::string ReadFileInfoText();

  // Null for an unsafe name or hash.
  std::shared_ptr<BundleFileWriter> CreateWriter(const std::string& name, std::int64_t expectedSize,
                                                 const std::string& hash);
  std::shared_ptr<BundleFileWriter> CreateUnversionedWriter(const std::string& name);

  void DeleteVersioned(const std::string& name, const std::string& hash);
  // Deletes a cached file that failed to open, so the next attempt downloads it again;
  // packaged files stay.
  void DeleteUnreadable(const Location& where);
  void DeleteUnversioned(const std::string& name);
  void ClearCache();
  void ClearPathMemo();
  // Forgets every memoised cache path of the bundle (its other versions are being deleted).
  void ForgetName(const std::string& name);

 private:
  using Key = std::pair<std::string, std::string>;  // name, hash
  // A control file's text: the cached one, else the packaged one.
  std::string ReadControlText(const char* fileName);
  std::string cachePath_;
  bool cachePathSet_ = false;
  std::map<Key, std::string> cacheMemo_;
  std::map<Key, std::string> packageMemo_;
  CacheSource cache_{*this};
  PackageSource package_;
};

}  // namespace Velmora
