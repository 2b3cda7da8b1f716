#pragma once
// Finds shaders by shader name for code that builds materials at run time (post
// effects, shadow cameras, UI material modifiers). The shaders ship in the bundle
// "shaders", whose assets are named differently from the shaders; its JSON text
// asset "ShaderBundleMap" maps shader names to asset names:
//   {"data": [{"assetName": "...", "shaderName": "..."}, ...]}   (other members ignored)
// Found shaders are cached by name, a shader nobody has as none. Before the asset
// system has its manifest the engine's own lookup serves, uncached, so a later call
// uses the bundle. A malformed map (or one without "data") counts as no map: the
// engine's lookup serves. Clean forgets the bundle, the map and the cache; call it
// when the asset system is reset (a world reset does). Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {
class AssetBundle;
class Shader;
}  // namespace Engine

namespace Game {

class ShaderHolder {
 public:
  static constexpr const char* bundleName = "shaders";
  static constexpr const char* bundleMapName = "ShaderBundleMap";

  class BundleMap {
   public:
    struct Data {
      std::string assetName;
      std::string shaderName;
    };
    // Reads the map's JSON text; none, with the reason in `error`, when it is not an
    // object with a "data" array of records.
    static std::optional<BundleMap> Parse(std::string_view json, std::string& error);
    // The mapped asset name, or none; the first entry of a shader name wins.
    std::optional<std::string> GetAssetName(std::string_view shaderName) const;

    std::vector<Data> data;
    std::map<std::string, Data, std::less<>> shaderNameLookup;
  };

  // Where the holder gets the asset system's state and the shader bundle from; tests
  // put their own in place and restore DefaultSource() after.
  struct Source {
    std::function<bool()> hasManifest;
    std::function<Engine::AssetBundle*(const std::string& bundle)> loadBundle;
  };
  static Source& BundleSource();
  static Source DefaultSource();

  static ShaderHolder& Singleton();

  Engine::Shader* Find(const std::string& name);
  void Clean();
  // The shader bundle, loaded (synchronously) once the asset system has its manifest.
  Engine::AssetBundle* AB();
  // The parsed map; null while there is no bundle, no map asset or a malformed one.
  const BundleMap* BM();

 private:
  ShaderHolder() = default;
  Engine::Shader* LoadFromBundle(Engine::AssetBundle& bundle, const std::string& assetName);

  std::map<std::string, Engine::Shader*, std::less<>> shaderDic_;
  std::optional<BundleMap> bundleMap_;
  bool mapTried_ = false;
  Engine::Ref<Engine::AssetBundle> shaderBundle_;
};

}  // namespace Game
