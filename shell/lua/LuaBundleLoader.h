#pragma once
// The bridge's only script reader: every require and DoFile of the Lua host ends in
// ReadFile. A loose override file in an "ExternalLua" folder (persistent data first,
// then streaming assets) wins; otherwise the script map names the script's bundle and
// the script is loaded from it as a text asset.
//
// Script bundles are read through a LuaAssetSource: by default the asset system
// (Velmora::AssetManager's synchronous text loads); tests install one of their own.
// Main thread only.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/lua/ScriptReader.h"

namespace Game {

class LuaAssetSource {
 public:
  virtual ~LuaAssetSource() = default;
  // The text asset `assetName` of bundle `bundleName`, loaded synchronously; none when
  // the bundle or the asset is missing.
  virtual std::optional<std::string> LoadText(const std::string& bundleName,
                                              const std::string& assetName) = 0;
  virtual void UnloadAsset(const std::string& bundleName, const std::string& assetName) = 0;
  virtual void UnloadBundleImmediate(const std::string& bundleName) = 0;

  // The installed source, else the asset system's.
  static LuaAssetSource* Instance();
  static void SetInstance(LuaAssetSource* source);
};

class LuaBundleAssetMap {
 public:
  static inline const std::string postfix = ".lua.bytes";
  static inline const std::string mapFileName = "bundle_map.txt";
  static inline const std::string mapBundleName = "lua/bundle_map";
  static const std::string&
  fileNameToAssetNameFormat();  // "Assets/Game/LuaBundles/LuaBundleJit/{0}.lua.bytes"

  struct Data {
    std::map<std::string, std::string> dict;  // script name -> bundle name
    std::vector<std::string> _mapKeys;
    std::vector<std::string> _mapValues;
  };
  Data data;

  // Loads "bundle_map.txt" from "lua/bundle_map", parses it, unloads that bundle. A
  // missing or malformed map (or a repeated key) is logged with the reason and leaves
  // the map empty.
  void SetupData();
  // Parses the file form; throws std::invalid_argument with the reason.
  void FromJson(std::string_view text);
  std::string ToJson();
  // (bundle name, asset name); throws std::out_of_range naming a script not in the map.
  std::pair<std::string, std::string> GetAssetNameAndBundleName(const std::string& scriptName) const;
};

class LuaBundleLoader : public Lua::ScriptReader {
 public:
  // Becomes the bridge's script reader, replacing any earlier one.
  LuaBundleLoader();
  ~LuaBundleLoader() override;

  std::unordered_map<std::string, std::string> lookup;
  LuaBundleAssetMap bundleMap;
  static std::string ExLuaPath();
  static std::string ExStreamLuaPath();

  void SetupLoadTable();
  void Destroy();
  std::optional<std::string> ReadFile(std::string_view name) override;

 private:
  std::optional<std::string> ReadAssetBundleFile(const std::string& name);
};

}  // namespace Game
