/*
 * Turns a bundle's name and hash into a file path, after checking that both can stand in a path.
 * Lookups by exact version are answered from two maps of paths found earlier, then from the cache
 * directory, then from the packaged files. The other two kinds of lookup go to the disk or the
 * package listing each time. A location found this way carries a flag telling cached from
 * packaged, which later decides whether the file may be deleted. Code that writes or deletes
 * versioned cache files has to drop the matching remembered paths, or lookups would go on
 * returning them.
 */
#include "framework/assets/AssetCacheStore.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Time.h"
#include "framework/assets/BundleFileWriter.h"
#include "framework/assets/StreamingAssets.h"

namespace fs = std::filesystem;

namespace Velmora {

// Walks the name part by part. For "ui/main" the parts are "ui" (0 to 2) and "main" (3 to 7), then
// start becomes 8 and the loop ends.
bool IsSafeBundleName(std::string_view name) {
  if (name.empty()) return false;
  size_t start = 0;
  // The test is <=, not <, so a trailing slash is caught: for "ui/" start reaches 3, equal to the
  // size, and the last part comes out empty and is refused.
  while (start <= name.size()) {
    // Without a further slash find gives npos, which min cuts down to the end of the name.
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == '\\' || c == ':' || c == '\0') return false;
    start = end + 1;
  }
  // Stricter than the check of whole parts: two dots inside a part, as in "a..b", are refused too.
  return name.find("..") == std::string_view::npos;
}

bool IsSafeHash(std::string_view hash) {
  if (hash.empty()) return false;
  // The cast matters because isalnum is undefined for negative values, which a plain char above
  // 127 may have.
  for (char c : hash)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Works byte by byte, so a multi-byte character becomes several escapes. A space (0x20) gives
// "%20": the high four bits pick '2', the low four '0'.
std::string EscapeUrlPath(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

namespace {
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
bool IsFile(const std::string& p) {
  std::error_code ec;
  // The error_code overload makes a missing or inaccessible path answer false instead of throwing.
  return !p.empty() && fs::is_regular_file(p, ec);
}
// A name, and for an exact version its hash, that stay inside the cache directory.
bool IsSafeKey(const BundleKey& key) {
  // The hash counts only for Exact, the one lookup that builds a path from it; the others pass
  // with an empty or odd hash.
  return IsSafeBundleName(key.name) && (key.lookup != BundleLookup::Exact || IsSafeHash(key.hash));
}
std::string FileNamePart(const std::string& name) {
  const auto cut = name.rfind('/');
  return cut == std::string::npos ? name : name.substr(cut + 1);
}
}  // namespace

AssetCacheStore::AssetCacheStore() { BundleFileWriter::StartThread(); }

// The flag, not an empty path, marks the directory as chosen, so a path given to SetCachePath
// first is never replaced by the default.
const std::string& AssetCacheStore::CachePath() {
  if (!cachePathSet_) {
    cachePath_ = (fs::path(Engine::Application::PersistentDataPath()) / "AssetCache").string();
    cachePathSet_ = true;
  }
  return cachePath_;
}

void AssetCacheStore::SetCachePath(std::string path) {
  cachePath_ = std::move(path);
  cachePathSet_ = true;
  ClearPathMemo();
}

// The name may hold directories: "ui/main" with hash "ab12" gives "ui/main-ab12.ab", so the
// version file lies in the subdirectory "ui".
std::string AssetCacheStore::VersionedFileName(const std::string& name, const std::string& hash) {
  return name + "-" + hash + ".ab";
}

// An empty result means the name was refused; callers must test for it before touching the disk.
std::string AssetCacheStore::PathInCache(const std::string& name) {
  if (!IsSafeBundleName(name)) return {};
  return (fs::path(CachePath()) / name).string();
}

// ---------------------------------------------------------------- the cache

SourceResult<BundleLocation> CacheSource::Exists(const BundleKey& key) {
  SourceResult<BundleLocation> r;
  r.name = key.name;
  if (!IsSafeKey(key)) {
    r.error = SourceError::InvalidName;
    return r;
  }
  const fs::path root = store_.CachePath();
  switch (key.lookup) {
    case BundleLookup::Exact: {
      const std::string cached = (root / AssetCacheStore::VersionedFileName(key.name, key.hash)).string();
      if (IsFile(cached)) r.value = {cached, true};
      break;
    }
    case BundleLookup::AnyVersion: {
      const std::string stem = FileNamePart(key.name);
      // For "ui/main" the stem is "main", and cutting its 4 characters off the 7 leaves "ui/", the
      // one directory searched. A name without a slash searches the root itself.
      const fs::path dir = root / key.name.substr(0, key.name.size() - stem.size());
      std::error_code ec;
      std::string best;
      // With ec, a directory that does not exist gives an empty range, and the lookup ends as
      // NotFound.
      for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string file = e.path().filename().string();
        // The first in name order, so the choice does not depend on the directory's order.
        if (e.is_regular_file(ec) && BundleFileWriter::IsVersionOf(file, stem) &&
            (best.empty() || file < best))
          best = file;
      }
      if (!best.empty()) r.value = {(dir / best).string(), true};
      break;
    }
    case BundleLookup::Unversioned: {
      const std::string cached = (root / key.name).string();
      if (IsFile(cached)) r.value = {cached, true};
      break;
    }
  }
  if (r.value.empty()) r.error = SourceError::NotFound;
  return r;
}

SourceResult<std::uint64_t> CacheSource::Size(const BundleKey& key) {
  const auto found = Exists(key);
  SourceResult<std::uint64_t> r{found.error, found.name, {}, 0};
  if (!found.ok()) return r;
  std::error_code ec;
  // On failure file_size returns the largest possible number, so the value means something only
  // when the result is ok.
  r.value = fs::file_size(found.value.path, ec);
  if (ec) r.error = SourceError::Unreadable;
  return r;
}

SourceResult<std::string> CacheSource::Read(const BundleKey& key) {
  const auto found = Exists(key);
  SourceResult<std::string> r{found.error, found.name, {}, {}};
  if (found.ok()) r.value = ReadText(found.value.path);
  return r;
}

// ---------------------------------------------------------------- the package

namespace {
// The logical path of the packaged file of `key`, empty when it has none.
std::string PackagedPath(const BundleKey& key) {
  if (!IsSafeKey(key)) return {};
  switch (key.lookup) {
    case BundleLookup::Exact:
      return "AssetBundle/" + AssetCacheStore::VersionedFileName(key.name, key.hash);
    case BundleLookup::AnyVersion: {
      const std::string stem = FileNamePart(key.name);
      // The prefix only narrows the listing: "AssetBundle/ui/main-" also begins the files of a
      // bundle called "ui/main-menu", so IsVersionOf judges the file name afterwards.
      const std::string prefix = "AssetBundle/" + key.name + "-";
      for (const auto& k : StreamingAssets::Keys()) {
        if (k.compare(0, prefix.size(), prefix) != 0) continue;
        // Cuts the key back to its file name. For "ui/main" the prefix has 20 characters; less 4
        // for the stem and 1 for the dash leaves 15, the length of "AssetBundle/ui/", so
        // "main-ab12.ab" is tested. The first match in the order of Keys() wins.
        if (BundleFileWriter::IsVersionOf(k.substr(prefix.size() - stem.size() - 1), stem)) return k;
      }
      return {};
    }
    case BundleLookup::Unversioned:
      return "AssetBundle/" + key.name;
  }
  return {};
}
}  // namespace

SourceResult<BundleLocation> PackageSource::Exists(const BundleKey& key) {
  SourceResult<BundleLocation> r;
  r.name = key.name;
  const std::string logical = PackagedPath(key);
  if (!logical.empty()) r.value = {StreamingAssets::GetPhysicPath(logical), false};
  // An empty path can come from a refused key or from an absent file, so the key is checked again
  // to tell the two apart.
  if (r.value.empty()) r.error = IsSafeKey(key) ? SourceError::NotFound : SourceError::InvalidName;
  return r;
}

SourceResult<std::uint64_t> PackageSource::Size(const BundleKey& key) {
  // Reads the whole file to learn its length, so this costs as much as Read; a failed read reports
  // its error with size 0.
  const auto read = Read(key);
  return {read.error, read.name, {}, read.value.size()};
}

SourceResult<std::string> PackageSource::Read(const BundleKey& key) {
  SourceResult<std::string> r;
  r.name = key.name;
  const std::string logical = PackagedPath(key);
  if (logical.empty() || !StreamingAssets::Existed(logical)) {
    r.error = IsSafeKey(key) ? SourceError::NotFound : SourceError::InvalidName;
    return r;
  }
  auto bytes = StreamingAssets::ReadAllBytes(logical);
  if (!bytes)
    r.error = SourceError::Unreadable;
  else
    r.value = std::move(*bytes);
  return r;
}

std::string PackageSource::ReadText(const BundleKey& key) {
  const std::string logical = PackagedPath(key);
  return logical.empty() ? std::string() : StreamingAssets::ReadAllText(logical);
}

// ---------------------------------------------------------------- both

AssetCacheStore::Location AssetCacheStore::FindVersioned(const std::string& name, const std::string& hash) {
  if (!IsSafeBundleName(name) || !IsSafeHash(hash)) return {};
  const Key key{name, hash};
  // Memoised paths stay right: writing a version forgets the bundle's entries, and
  // every deletion made here forgets what it deletes.
  if (auto it = cacheMemo_.find(key); it != cacheMemo_.end()) return {it->second, true};
  if (auto it = packageMemo_.find(key); it != packageMemo_.end()) return {it->second, false};
  const BundleKey exact{name, hash, BundleLookup::Exact};
  if (auto cached = cache_.Exists(exact); cached.ok()) {
    cacheMemo_[key] = cached.value.path;
    return cached.value;
  }
  if (auto packaged = package_.Exists(exact); packaged.ok()) {
    packageMemo_[key] = packaged.value.path;
    return packaged.value;
  }
  return {};
}

// The wanted hash is tried in both places before any other version. With "main-cd34.ab" cached and
// "main-ab12.ab" packaged, asking for "ab12" gives the packaged file, not the cached one. A hash
// that fails the check skips straight to any version.
AssetCacheStore::Location AssetCacheStore::FindAnyVersion(const std::string& name, const std::string& hash) {
  if (!IsSafeBundleName(name)) return {};
  if (IsSafeHash(hash))
    if (Location exact = FindVersioned(name, hash); !exact.empty()) return exact;
  const BundleKey any{name, hash, BundleLookup::AnyVersion};
  if (auto cached = cache_.Exists(any); cached.ok()) return cached.value;
  if (auto packaged = package_.Exists(any); packaged.ok()) return packaged.value;
  return {};
}

AssetCacheStore::Location AssetCacheStore::FindUnversioned(const std::string& name) {
  const BundleKey file{name, {}, BundleLookup::Unversioned};
  const auto cached = cache_.Exists(file);
  if (cached.ok()) return cached.value;
  // A refused name ends here; only a file absent from the cache is worth asking the package for.
  if (cached.error == SourceError::InvalidName) return {};
  return package_.Exists(file).value;
}

SourceResult<BundleLocation> AssetCacheStore::Exists(const BundleKey& key) {
  SourceResult<BundleLocation> r;
  r.name = key.name;
  switch (key.lookup) {
    case BundleLookup::Exact:
      r.value = FindVersioned(key.name, key.hash);
      break;
    case BundleLookup::AnyVersion:
      r.value = FindAnyVersion(key.name, key.hash);
      break;
    case BundleLookup::Unversioned:
      r.value = FindUnversioned(key.name);
      break;
  }
  // The finders answer a refused key and a missing file alike with an empty location, so the
  // reason is worked out here.
  if (r.value.empty()) r.error = IsSafeKey(key) ? SourceError::NotFound : SourceError::InvalidName;
  return r;
}

SourceResult<std::uint64_t> AssetCacheStore::Size(const BundleKey& key) {
  auto cached = cache_.Size(key);
  // Only NotFound falls through to the package. A cached file that exists but cannot be measured
  // keeps its Unreadable error and is not hidden behind a packaged copy.
  return cached.error == SourceError::NotFound ? package_.Size(key) : cached;
}

SourceResult<std::string> AssetCacheStore::Read(const BundleKey& key) {
  auto cached = cache_.Read(key);
  return cached.error == SourceError::NotFound ? package_.Read(key) : cached;
}

std::string AssetCacheStore::ReadControlText(const char* fileName) {
  const BundleKey file{fileName, {}, BundleLookup::Unversioned};
  // The explicit move is needed because returning a member of a local object would otherwise copy
  // the text.
  if (auto cached = cache_.Read(file); cached.ok()) return std::move(cached.value);
  return package_.ReadText(file);
}

Engine::AssetBundle* AssetCacheStore::OpenSync(const Location& where) {
  if (where.empty()) return nullptr;
  // The same byte offset is used for cached and packaged files, here and in OpenAsync.
  return Engine::AssetBundle::LoadFromFile(where.path, 0,
                                           static_cast<std::uint64_t>(StreamingAssets::FileByteOffset()));
}

std::shared_ptr<Engine::AssetBundleCreateRequest> AssetCacheStore::OpenAsync(const Location& where) {
  if (where.empty()) return nullptr;
  return Engine::AssetBundle::LoadFromFileAsync(
      where.path, 0, static_cast<std::uint64_t>(StreamingAssets::FileByteOffset()));
}

std::string AssetCacheStore::LoadVersion() { return ReadControlText(kVersionFile); }

void AssetCacheStore::SaveVersion(const std::string& text) {
  std::error_code ec;
  // An ofstream does not create directories, so the cache directory must exist before the file is
  // opened.
  fs::create_directories(CachePath(), ec);
  std::ofstream(fs::path(CachePath()) / kVersionFile, std::ios::binary | std::ios::trunc) << text;
}

std::string AssetCacheStore::ReadFileInfoText() { return ReadControlText(kFileJsonFile); }

// Drops the cached paths of every hash of the name; remembered package paths stay. Erasing
// invalidates the iterator, so the loop goes on from the one erase returns.
void AssetCacheStore::ForgetName(const std::string& name) {
  for (auto it = cacheMemo_.begin(); it != cacheMemo_.end();) {
    if (it->first.first == name)
      it = cacheMemo_.erase(it);
    else
      ++it;
  }
}

std::shared_ptr<BundleFileWriter> AssetCacheStore::CreateWriter(const std::string& name,
                                                                std::int64_t expectedSize,
                                                                const std::string& hash) {
  if (!IsSafeBundleName(name) || !IsSafeHash(hash)) return nullptr;
  ForgetName(name);
  const std::string path = (fs::path(CachePath()) / VersionedFileName(name, hash)).string();
  return std::make_shared<BundleFileWriter>(name, path, expectedSize, hash, FileNamePart(name));
}

// No remembered path needs dropping, since unversioned lookups are never memoised.
std::shared_ptr<BundleFileWriter> AssetCacheStore::CreateUnversionedWriter(const std::string& name) {
  const std::string path = PathInCache(name);
  if (path.empty()) return nullptr;
  return std::make_shared<BundleFileWriter>(name, path, 0, std::string(), std::string());
}

// Removes only the cached copy; if the package holds the same version, FindVersioned answers with
// that one afterwards.
void AssetCacheStore::DeleteVersioned(const std::string& name, const std::string& hash) {
  if (!IsSafeBundleName(name) || !IsSafeHash(hash)) return;
  const fs::path p = fs::path(CachePath()) / VersionedFileName(name, hash);
  std::error_code ec;
  if (fs::exists(p, ec)) {
    cacheMemo_.erase(Key{name, hash});
    fs::remove(p, ec);
  }
}

void AssetCacheStore::DeleteUnreadable(const Location& where) {
  if (where.empty() || !where.inCache) return;
  std::error_code ec;
  fs::remove(where.path, ec);
  // A location gives a path and not the name and hash the maps are keyed by, so everything is
  // forgotten.
  ClearPathMemo();
}

void AssetCacheStore::DeleteUnversioned(const std::string& name) {
  const std::string p = PathInCache(name);
  std::error_code ec;
  if (!p.empty() && fs::exists(p, ec)) fs::remove(p, ec);
}

// Removes the directory itself with all it holds, the saved version text included; SaveVersion
// creates it again when needed.
void AssetCacheStore::ClearCache() {
  std::error_code ec;
  if (fs::exists(CachePath(), ec)) fs::remove_all(CachePath(), ec);
  ClearPathMemo();
}

void AssetCacheStore::ClearPathMemo() {
  cacheMemo_.clear();
  packageMemo_.clear();
}

}  // namespace Velmora
