/*
 * Turns the parallel key and value arrays into a lookup from tier name to index on the first
 * request, then answers through the material field at that index.
 */
#include "render/kit/QualityMaterialConfig.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace Orlith {

void QualityMaterialConfig::BuildTable() {
  tableBuilt_ = true;
  table_.clear();
  const size_t n = std::min(matKeys.size(), matValues.size());
  for (size_t i = 0; i < n; ++i) {
    const bool seen =
        std::any_of(table_.begin(), table_.end(), [&](const auto& e) { return e.first == matKeys[i]; });
    if (seen) {
      Engine::Debug::LogWarning("QualityMaterialConfig: tier '" + matKeys[i] + "' is listed twice in '" +
                                Name() + "'; the first material is kept");
      continue;
    }
    table_.emplace_back(matKeys[i], i);
  }
}

void QualityMaterialConfig::GetMaterial(const std::string& tierName, Callback callback) {
  if (!tableBuilt_) BuildTable();
  auto it = std::find_if(table_.begin(), table_.end(), [&](const auto& e) { return e.first == tierName; });
  // The index is checked again because matValues is public and may have shrunk since the table was
  // built.
  if (it == table_.end() || it->second >= matValues.size()) {
    if (callback) callback(tierName, nullptr);
    return;
  }
  // The name is captured by copy, since the answer can come after the caller's string is gone.
  matValues[it->second].GetAsset([tierName, cb = std::move(callback)](Engine::Material* m) {
    if (cb) cb(tierName, m);
  });
}

}  // namespace Orlith
