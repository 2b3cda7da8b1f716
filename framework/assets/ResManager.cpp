/*
 * Builds bundle and asset names from game names by fixed patterns and passes loads on to the asset
 * manager. Loads by path first go through PathToAssetID, which remembers each answer in one
 * process-wide map. The bundle names built here are lower case, while asset names keep the case
 * they came in.
 */
#include "framework/assets/ResManager.h"

#include <algorithm>
#include <cctype>

#include "framework/assets/AssetManager.h"

namespace Game {

namespace {
std::string Lower(std::string s) {
  // The characters are taken as unsigned char because std::tolower is undefined for the negative
  // values a plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
std::string FileName(const std::string& path) {
  const auto cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}
}  // namespace

std::unordered_map<std::string, Velmora::AssetID>& ResManager::AssetMap() {
  static std::unordered_map<std::string, Velmora::AssetID> map;
  return map;
}

std::string ResManager::PathToAssetBundleName(const std::string& path) { return Lower(path); }

// Only the last extension goes: "UI/Main.Panel.prefab" gives "Main.Panel". The folders are cut
// first, so a dot in a folder name does not count.
std::string ResManager::PathToAssetName(const std::string& path) {
  std::string name = FileName(path);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

Velmora::AssetID ResManager::PathToAssetID(const std::string& path) {
  // The key is the path exactly as given: "UI/A.prefab" and "ui/a.prefab" get separate entries
  // with the same bundle name but the asset names "A" and "a".
  auto& map = AssetMap();
  if (auto it = map.find(path); it != map.end()) return it->second;
  Velmora::AssetID id(Lower(path), PathToAssetName(path));
  map.emplace(path, id);
  return id;
}

Velmora::AssetID ResManager::EffectIdToAssetId(int effectId) {
  const std::string n = std::to_string(effectId);
  return {"effect/" + n + ".prefab", n};
}

// The name may hold folders: "Fire/Ball" gives the bundle "actor/skill/fire/ball.asset" and the
// asset "Ball". An extension in it is not removed.
Velmora::AssetID ResManager::SkillAssetIdToAssetId(const std::string& name) {
  return {"actor/skill/" + Lower(name) + ".asset", FileName(name)};
}

std::string ResManager::SceneNameToBundleName(const std::string& sceneName) {
  return "levels/" + Lower(sceneName);
}

std::string ResManager::NameToAssetBundleNameOf(std::type_index type, const std::string& name) {
  if (type == std::type_index(typeid(Engine::Material*))) return "material/" + Lower(name) + ".mat";
  if (type == std::type_index(typeid(Engine::AnimationClip*))) return "anim/" + Lower(name) + ".anim";
  if (type == std::type_index(typeid(BuffAsset*))) return "actor/buff/" + Lower(name) + ".asset";
  if (type == std::type_index(typeid(NoiseAsset*))) return "noise/" + Lower(name) + ".asset";
  return {};
}

void ResManager::LoadObject(const std::string& path, std::type_index type, LoadCallback callback) {
  LoadObjectByAssetID(PathToAssetID(path), type, std::move(callback));
}

void ResManager::LoadObjectByAssetID(const Velmora::AssetID& id, std::type_index type,
                                     LoadCallback callback) {
  Velmora::AssetManager::LoadObject(id.BundleName(), id.AssetName(), type, std::move(callback));
}

Engine::Object* ResManager::LoadObjectSync(const std::string& bundleName, const std::string& assetName,
                                           std::type_index type) {
  return Velmora::AssetManager::LoadObjectSync(bundleName, assetName, type);
}

}  // namespace Game
