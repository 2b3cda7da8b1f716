#pragma once
// The game's naming rules: game names (asset paths, effect numbers, skill assets,
// scene names, typed short names) to bundle and asset names, and loads forwarded to
// the asset manager. Main thread only.

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "framework/assets/AssetID.h"

namespace Engine {
class Object;
class Material;
class AnimationClip;
}  // namespace Engine

namespace Game {
class BuffAsset;
class NoiseAsset;

class ResManager {
 public:
  using LoadCallback = std::function<void(Engine::Object*, const std::string&)>;

  static std::string PathToAssetBundleName(const std::string& path);
  static std::string PathToAssetName(const std::string& path);
  static Velmora::AssetID PathToAssetID(const std::string& path);
  static Velmora::AssetID EffectIdToAssetId(int effectId);
  static Velmora::AssetID SkillAssetIdToAssetId(const std::string& skillAssetName);
  static std::string SceneNameToBundleName(const std::string& sceneName);

  // The bundle of a typed short name; empty (the null of the naming table) for any
  // type outside it. Exact type identity, tried in the table's order; the pointer
  // type is compared so that the types need not be complete here.
  template <class T>
  static std::string NameToAssetBundleName(const std::string& name) {
    return NameToAssetBundleNameOf(std::type_index(typeid(T*)), name);
  }
  static std::string NameToAssetBundleNameOf(std::type_index pointerType, const std::string& name);

  static void LoadObject(const std::string& path, std::type_index type, LoadCallback callback);
  static void LoadObjectByAssetID(const Velmora::AssetID& id, std::type_index type, LoadCallback callback);
  static Engine::Object* LoadObjectSync(const std::string& bundleName, const std::string& assetName,
                                        std::type_index type);
  static bool EditorHasBundle(const std::string&) { return false; }

  // Entries of the path cache (it only grows).
  static std::size_t CachedPathCount() { return AssetMap().size(); }

 private:
  static std::unordered_map<std::string, Velmora::AssetID>& AssetMap();
};

}  // namespace Game
