/*
 * Serves Lua script text through the asset manager, as the source used when no other is installed.
 * LoadText copies the bytes into its own string, so the result stays valid after the bundle is
 * unloaded.
 */
#include "shell/lua/LuaAssetManagerSource.h"

#include <typeindex>

#include "engine/assets/AssetObjects.h"
#include "framework/assets/AssetManager.h"

namespace Game {

std::optional<std::string> LuaAssetManagerSource::LoadText(const std::string& bundleName,
                                                           const std::string& assetName) {
  Engine::Object* obj =
      Velmora::AssetManager::LoadObjectSync(bundleName, assetName, typeid(Engine::TextAsset));
  // The cast gives null both for a failed load and for an asset of another type.
  auto* text = dynamic_cast<Engine::TextAsset*>(obj);
  if (!text) return std::nullopt;
  return std::string(text->bytes());
}

// The engine keeps a loaded text asset with its bundle; there is nothing to free alone.
void LuaAssetManagerSource::UnloadAsset(const std::string&, const std::string&) {}

void LuaAssetManagerSource::UnloadBundleImmediate(const std::string& bundleName) {
  Velmora::AssetManager::UnloadAsseBundleImmediate(bundleName);
}

LuaAssetManagerSource& LuaAssetManagerSource::Default() {
  static LuaAssetManagerSource source;
  return source;
}

}  // namespace Game
