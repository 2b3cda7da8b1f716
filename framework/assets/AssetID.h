#pragma once
// The address of every loadable asset: the bundle that holds it and its name inside.

#include <cstddef>
#include <functional>
#include <string>
#include <typeindex>

namespace Velmora {

class AssetID {
 public:
  AssetID() = default;
  AssetID(std::string bundleName, std::string assetName)
      : bundleName_(std::move(bundleName)), assetName_(std::move(assetName)) {}

  static const AssetID Empty;

  const std::string& BundleName() const { return bundleName_; }
  const std::string& AssetName() const { return assetName_; }
  bool IsEmpty() const { return bundleName_.empty() || assetName_.empty(); }
  std::string ToString() const { return bundleName_ + ": " + assetName_; }
  bool Equals(const AssetID& o) const { return bundleName_ == o.bundleName_ && assetName_ == o.assetName_; }
  bool operator==(const AssetID& o) const { return Equals(o); }

 private:
  std::string bundleName_;
  std::string assetName_;
};

inline const AssetID AssetID::Empty{};

// Marks a field that holds an asset reference with the asset type the editing tools
// expect there; the run time never reads it.
struct AssetTypeAttribute {
  std::type_index AssetType = typeid(void);
};

struct AssetIDHash {
  std::size_t operator()(const AssetID& id) const noexcept {
    const std::size_t a = std::hash<std::string>{}(id.BundleName());
    const std::size_t b = std::hash<std::string>{}(id.AssetName());
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
  }
};

}  // namespace Velmora

template <>
struct std::hash<Velmora::AssetID> : Velmora::AssetIDHash {};
