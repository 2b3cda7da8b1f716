#pragma once
// Checks shared by the two file-information harnesses: what one form reads, the binary
// form writes and reads back the same, and the content version computed over it is
// well formed and stable.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetObjects.h"
#include "framework/assets/BundleFileInfo.h"
#include "fuzz/support/FuzzSupport.h"

namespace FuzzSupport {

inline void CheckFileInfo(const Velmora::BundleFileInfo& info) {
  const Velmora::BundleFileInfo::Parse again = Velmora::BundleFileInfo::ParseBytes(info.ToBytes());
  FUZZ_CHECK(again.status.ok(), again.status.message);
  FUZZ_CHECK(again.info.Count() == info.Count(), "entries lost in the binary form");
  nlohmann::json bundles = nlohmann::json::array();
  for (const auto& [name, d] : info.Entries()) {
    FUZZ_CHECK(again.info.GetMd5(name) == d.md5 && again.info.GetSize(name) == d.size, name);
    bundles.push_back({{"name", name}, {"variant", d.md5.empty() ? "" : "hd"}});
  }
  Engine::AssetBundleManifest manifest("AssetBundle");
  std::string error;
  FUZZ_CHECK(manifest.FromJson({{"bundles", bundles}}, error), error);
  const std::string version = Velmora::CalculateVersion(&manifest, &info);
  FUZZ_CHECK(version.size() >= 4 && version.find_first_not_of("0123456789ABCDEF") == std::string::npos,
             version);
  FUZZ_CHECK(version == Velmora::CalculateVersion(&manifest, &again.info), "the version differs");
}

}  // namespace FuzzSupport
