/*
 * Resolves a shader name in steps: the cache, then the bundle's name map and the text asset it
 * points to, which is compiled, and last the engine's own lookup. The bundle and the map are
 * fetched on first need and kept until Clean, which resets all the state together. Find drives
 * this through AB and BM, which can also be called directly.
 */
#include "framework/pools/ShaderHolder.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/Shader.h"
#include "framework/assets/AssetManager.h"

namespace Game {

std::optional<ShaderHolder::BundleMap> ShaderHolder::BundleMap::Parse(std::string_view json,
                                                                      std::string& error) {
  // The false argument turns off exceptions, so bad JSON comes back as a discarded value to test
  // for.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  // The order matters: the object and member tests must pass before j["data"] is evaluated, since
  // indexing a non-object throws and a missing key would be inserted.
  if (!j.is_object() || !j.contains("data") || !j["data"].is_array()) {
    error = "no \"data\" list";
    return std::nullopt;
  }
  BundleMap map;
  for (const auto& entry : j["data"]) {
    // A record that is not an object is skipped without failing the map. A missing or non-string
    // member leaves an empty name, and the record is kept.
    if (!entry.is_object()) continue;
    Data d;
    if (auto it = entry.find("assetName"); it != entry.end() && it->is_string())
      d.assetName = it->get<std::string>();
    if (auto it = entry.find("shaderName"); it != entry.end() && it->is_string())
      d.shaderName = it->get<std::string>();
    map.data.push_back(std::move(d));
  }
  for (const Data& d : map.data) map.shaderNameLookup.emplace(d.shaderName, d);  // the first entry stays
  return map;
}

std::optional<std::string> ShaderHolder::BundleMap::GetAssetName(std::string_view shaderName) const {
  // The map's std::less<> lets a string_view be looked up without building a string.
  auto it = shaderNameLookup.find(shaderName);
  if (it == shaderNameLookup.end()) return std::nullopt;
  return it->second.assetName;
}

ShaderHolder::Source& ShaderHolder::BundleSource() {
  static Source source = DefaultSource();
  return source;
}

ShaderHolder::Source ShaderHolder::DefaultSource() {
  return Source{[] { return Velmora::AssetManager::HasManifest(); },
                [](const std::string& bundle) { return Velmora::AssetManager::LoadBundleSync(bundle); }};
}

ShaderHolder& ShaderHolder::Singleton() {
  static ShaderHolder* holder = [] {
    auto* h = new ShaderHolder();  // lives for the process; a world reset cleans it
    Engine::World::AddResetHook([h] { h->Clean(); });
    return h;
  }();
  return *holder;
}

Engine::AssetBundle* ShaderHolder::AB() {
  // Nothing is remembered about a failed attempt, so each call tries again until a bundle is
  // there.
  if (!shaderBundle_) {
    const Source& source = BundleSource();
    if (source.hasManifest && source.hasManifest() && source.loadBundle)
      shaderBundle_ = Engine::Ref<Engine::AssetBundle>(source.loadBundle(bundleName));
  }
  return shaderBundle_.Get();
}

const ShaderHolder::BundleMap* ShaderHolder::BM() {
  if (!bundleMap_ && !mapTried_) {
    Engine::AssetBundle* bundle = AB();
    if (!bundle) return nullptr;
    // Set only once a bundle exists, so calls before that do not use up the single try. After it,
    // a missing or malformed map is not read again and its warning appears once.
    mapTried_ = true;
    auto* text = bundle->LoadAsset<Engine::TextAsset>(bundleMapName);
    if (text) {
      std::string error;
      bundleMap_ = BundleMap::Parse(text->text(), error);
      if (!bundleMap_)
        Engine::Debug::LogWarning(std::string("ShaderHolder: ") + bundleMapName + " in bundle " + bundleName +
                                  " is not a shader map (" + error + "); shaders come from the engine");
    }
  }
  // Points into the holder's own optional, so the pointer must not be kept across Clean.
  return bundleMap_ ? &*bundleMap_ : nullptr;
}

Engine::Shader* ShaderHolder::LoadFromBundle(Engine::AssetBundle& bundle, const std::string& assetName) {
  auto* text = bundle.LoadAsset<Engine::TextAsset>(assetName);
  return text ? Engine::Shader::Compile(text->text()) : nullptr;
}

Engine::Shader* ShaderHolder::Find(const std::string& name) {
  if (auto it = shaderDic_.find(name); it != shaderDic_.end()) return it->second;
  Engine::AssetBundle* bundle = AB();
  // Returns without caching, or an early engine result would hide the bundle's shader later.
  if (!bundle) return Engine::Shader::Find(name);
  Engine::Shader* shader = nullptr;
  if (const BundleMap* map = BM())
    if (auto asset = map->GetAssetName(name)) shader = LoadFromBundle(*bundle, *asset);
  // Reached with no map, an unmapped name, a missing text asset or a null from Compile.
  if (!shader) shader = Engine::Shader::Find(name);
  // Null is stored too, so a name found nowhere costs one full search and then a cache hit until
  // Clean.
  shaderDic_.emplace(name, shader);
  return shader;
}

void ShaderHolder::Clean() {
  shaderDic_.clear();
  bundleMap_.reset();
  // Must be reset with the map: left true, BM would return null for good and mapped names would go
  // to the engine's lookup.
  mapTried_ = false;
  shaderBundle_.Reset();
}

}  // namespace Game
