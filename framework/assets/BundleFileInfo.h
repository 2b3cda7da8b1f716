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

class BundleFileInfo {
 public:
  struct Data {
    std::string bundleName;
    std::int32_t size = 0;
    std::string md5;
  };

  // JSON form {"datas": [{"bundleName", "size", "md5"}]}. Any failure is logged to
  // the console ("BundleFileInfo new by jsonData Error:" and the reason) and the
  // entries read before it are kept. Entries whose name or hash could leave the
  // cache directory are refused the same way.
  static BundleFileInfo FromJson(const std::string& json);
  // Binary form (see ToBytes); a repeated name throws std::invalid_argument.
  static BundleFileInfo FromBytes(const std::string& bytes);
  // Throws std::invalid_argument on a repeated name.
  explicit BundleFileInfo(const std::vector<Data>& entries);
  BundleFileInfo() = default;

  // Strict parse for replies from the network: the reason on failure, nothing logged.
  static bool TryParseJson(const std::string& json, BundleFileInfo& out, std::string& error);

  std::string ToBytes() const;
  int GetSize(const std::string& bundleName) const;
  std::string GetMd5(const std::string& bundleName) const;
  bool Contains(const std::string& bundleName) const { return entries_.count(bundleName) > 0; }
  std::size_t Count() const { return entries_.size(); }
  const std::map<std::string, Data>& Entries() const { return entries_; }

 private:
  void Add(const Data& d);  // throws on a repeated or unsafe name
  std::map<std::string, Data> entries_;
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
