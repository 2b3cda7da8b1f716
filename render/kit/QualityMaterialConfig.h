#pragma once
// Per-tier materials of one renderer: a QualityMaterialConfig names a lazily loaded
// material per quality tier (the tiers are described in Quality.h). Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/render/Material.h"
#include "framework/pools/UnreferenceAssetsField.h"

namespace Orlith {

class QualityMaterialConfig : public Engine::ScriptableObject {
 public:
  // Called with the tier name and its material (null when the tier has none).
  using Callback = std::function<void(const std::string& tierName, Engine::Material* material)>;

  QualityMaterialConfig() : ScriptableObject("QualityMaterialConfig") {}

  // At once with no material for a tier without an entry; otherwise when the material
  // arrives (at once when it is already loaded).
  void GetMaterial(const std::string& tierName, Callback callback);

  // Serialized, parallel; paired up to the shorter array, the first entry of a name wins.
  std::vector<std::string> matKeys;
  std::vector<UnreferenceMaterialField> matValues;

 private:
  void BuildTable();

  std::vector<std::pair<std::string, size_t>> table_;
  bool tableBuilt_ = false;
};

}  // namespace Orlith
