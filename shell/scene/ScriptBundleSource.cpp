/*
 * Serves the script host's text requests from the asset system, passing bundle unloads on and
 * leaving single assets alone.
 */
#include "shell/scene/ScriptBundleSource.h"

#include <typeindex>

#include "engine/assets/AssetObjects.h"
#include "framework/assets/AssetManager.h"

namespace Game {

std::optional<std::string> ScriptBundleSource::LoadText(const std::string& bundleName, const std::string& assetName) {
  Engine::Object* o =
      Velmora::AssetManager::LoadObjectSync(bundleName, assetName, std::type_index(typeid(Engine::TextAsset)));
  auto* text = dynamic_cast<Engine::TextAsset*>(o);
  // The cast gives null both for a null object and for an asset that is not text.
  if (!text) return std::nullopt;
  return text->text();
}

void ScriptBundleSource::UnloadAsset(const std::string&, const std::string&) {
  // The bundle manager releases script bundles after their idle time like any other.
}

void ScriptBundleSource::UnloadBundleImmediate(const std::string& bundleName) {
  Velmora::AssetManager::UnloadAsseBundleImmediate(bundleName);
}

void ScriptBundleSource::Install() {
  // Static storage keeps the pointer valid after the call returns; a repeated call passes the same
  // one.
  static ScriptBundleSource source;
  LuaAssetSource::SetInstance(&source);
}

}  // namespace Game
