#pragma once
// The release's catalogue: bundle name to size and hash ("file_json.txt"), and the
// content version computed from it and the manifest. Main thread only.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
class AssetBundleManifest;
}

namespace Velmora {

// Why a catalogue could not be read.
enum class FileInfoError {
  None,
  BadJson,     // not JSON, or a field of the wrong kind
  NotAnArray,  // "datas" is not an array
  BadNumber,   // a whole-number field out of the int range, a fraction or not a number
  UnsafeName,  // a bundle name that could leave the cache directory
  UnsafeHash,  // a hash that could leave the cache directory
  RepeatedName,
  Truncated,  // the binary form ends early
};

// The outcome of reading a catalogue: the reason, the bundle it failed at (empty when
// the failure is not an entry's) and the reason's text as the logs and handles show it.
struct FileInfoStatus {
  FileInfoError error = FileInfoError::None;
  std::string name;
  std::string message;
  bool ok() const { return error == FileInfoError::None; }
};

class BundleFileInfo {
 public:
  struct Data {
    std::string bundleName;
    std::int32_t size = 0;
    std::string md5;
  };
  struct Parse;

  // The readers: they never throw and never log. On failure `info` holds the entries
  // read before it. Entries whose name or hash could leave the cache directory are
  // refused.
  // JSON form {"datas": [{"bundleName", "size", "md5"}]}.
  static Parse ParseJson(const std::string& json);
  // Binary form (see ToBytes).
  static Parse ParseBytes(const std::string& bytes);

  // ParseJson for installing a catalogue: a failure is logged to the console
  // ("BundleFileInfo new by jsonData Error:" and the reason), the entries before it kept.
  static BundleFileInfo FromJson(const std::string& json);
  // ParseBytes; a failure (a repeated name, a truncated text) throws std::invalid_argument.
  static BundleFileInfo FromBytes(const std::string& bytes);
  // Throws std::invalid_argument on a repeated or unsafe name.
  explicit BundleFileInfo(const std::vector<Data>& entries);
  BundleFileInfo() = default;

  // ParseJson for replies from the network: false with the reason, nothing logged.
  static bool TryParseJson(const std::string& json, BundleFileInfo& out, std::string& error);

  std::string ToBytes() const;
  int GetSize(const std::string& bundleName) const;
  std::string GetMd5(const std::string& bundleName) const;
  bool Contains(const std::string& bundleName) const { return entries_.count(bundleName) > 0; }
  std::size_t Count() const { return entries_.size(); }
  const std::map<std::string, Data>& Entries() const { return entries_; }

 private:
  FileInfoStatus Add(const Data& d);  // refuses a repeated or unsafe name
  std::map<std::string, Data> entries_;
};

struct BundleFileInfo::Parse {
  FileInfoStatus status;
  BundleFileInfo info;
};

// The content version of a manifest and file information: uppercase hexadecimal,
// at least four digits; changes when any bundle's md5 changes.
std::string CalculateVersion(const Engine::AssetBundleManifest* manifest, const BundleFileInfo* info);
// The fixed 32-bit text hash CalculateVersion uses (platform independent).
std::int32_t StableTextHash(const std::string& text);

}  // namespace Velmora

namespace Game {

// The capability tags of this client build, queried by the scripts. The list is
// readable and writable, as the scripts see it ("vesionTag").
class VersionTag {
 public:
  static bool HasTag(const std::string& tag);
  static std::vector<std::string>& vesionTag();
  static const std::vector<std::string>& Tags() { return vesionTag(); }
  static void SetVesionTag(std::vector<std::string> tags) { vesionTag() = std::move(tags); }
};

}  // namespace Game
