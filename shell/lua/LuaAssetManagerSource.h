#pragma once
// Script bundles read through the asset system: the source the bundle loader uses
// when no other is installed.

#include "shell/lua/LuaBundleLoader.h"

namespace Game {

class LuaAssetManagerSource : public LuaAssetSource {
 public:
  std::optional<std::string> LoadText(const std::string& bundleName, const std::string& assetName) override;
  void UnloadAsset(const std::string& bundleName, const std::string& assetName) override;
  void UnloadBundleImmediate(const std::string& bundleName) override;
  static LuaAssetManagerSource& Default();
};

}  // namespace Game
