#pragma once
// The Lua host reads script bundles through the asset system: text assets loaded
// synchronously from the cache or the application package.

#include "shell/lua/LuaBundleLoader.h"

namespace Game {

class ScriptBundleSource final : public LuaAssetSource {
 public:
  std::optional<std::string> LoadText(const std::string& bundleName, const std::string& assetName) override;
  void UnloadAsset(const std::string& bundleName, const std::string& assetName) override;
  void UnloadBundleImmediate(const std::string& bundleName) override;

  // Installs one process-wide source as the host's (idempotent).
  static void Install();
};

}  // namespace Game
