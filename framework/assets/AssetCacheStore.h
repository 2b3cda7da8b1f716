#pragma once
// Where a bundle's file is: the writable cache directory (filled by downloads) first,
// then the files packaged with the application. Also the version text, the file
// information text, the writers of downloads and the deletion of stale entries.
// Bundle names and hashes come from downloaded catalogues, so every path made here
// checks them first: a name that could leave the cache directory finds nothing.
// Main thread only (the writers' file work runs on the writer thread).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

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

class AssetCacheStore {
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

  struct Location {
    std::string path;
    bool inCache = false;
    bool empty() const { return path.empty(); }
  };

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
  std::string cachePath_;
  bool cachePathSet_ = false;
  std::map<Key, std::string> cacheMemo_;
  std::map<Key, std::string> packageMemo_;
};

}  // namespace Velmora
