#pragma once
// One bundle payload of a given kind, read the way the engine reads it: the input is
// stored as the asset "subject" (or the scene "FuzzScene") of a bundle opened from
// memory, next to a few well-formed siblings that references can name ("icon", "mat",
// "notes", "other"), then loaded, used and unloaded.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/assets/BundleFileInfo.h"
#include "fuzz/support/ContentTypes.h"
#include "fuzz/support/FuzzSupport.h"

namespace FuzzSupport {

inline constexpr const char* kFuzzSceneName = "FuzzScene";

inline Engine::BundleAssetRecord Record(std::string path, std::string shortName, Engine::AssetKind kind,
                                        std::string payload) {
  Engine::BundleAssetRecord r;
  r.path = std::move(path);
  r.shortName = std::move(shortName);
  r.kind = kind;
  r.payload = std::move(payload);
  return r;
}

// A bundle holding `payload` as an asset of `kind`, or as a scene when `asScene`.
inline std::string ContentBundle(Engine::AssetKind kind, bool asScene, std::string_view payload) {
  using Engine::AssetKind;
  Engine::BundleContents c;
  c.name = "fuzz/content";
  c.assets.push_back(Record("assets/fuzz/icon.tex.json", "icon", AssetKind::Texture,
                            R"({"width": 4, "height": 4, "format": "RGBA32"})"));
  c.assets.push_back(Record("assets/fuzz/mat.mat.json", "mat", AssetKind::Material,
                            R"({"shader": "UI/Default", "floats": {"_Alpha": 1}})"));
  c.assets.push_back(Record("assets/fuzz/notes.txt", "notes", AssetKind::Text, "notes"));
  c.assets.push_back(Record("assets/fuzz/other.prefab.json", "other", AssetKind::Template,
                            R"({"name": "Other", "children": [{"name": "Child"}]})"));
  if (asScene) {
    Engine::BundleSceneRecord s;
    s.name = kFuzzSceneName;
    s.payload = std::string(payload);
    c.scenes.push_back(std::move(s));
  } else {
    c.assets.push_back(Record("assets/fuzz/subject.json", "subject", kind, std::string(payload)));
  }
  return Engine::WriteBundle(c);
}

// Uses what was loaded the way its callers do.
inline void Exercise(Engine::Object* asset) {
  if (auto* root = dynamic_cast<Engine::GameObject*>(asset)) {
    Engine::GameObject* copy = Engine::Instantiate(root);
    FUZZ_CHECK(copy != nullptr, "a loaded template does not instantiate");
    Engine::Object::DestroyImmediate(copy);
  } else if (auto* manifest = dynamic_cast<Engine::AssetBundleManifest*>(asset)) {
    for (const std::string& name : manifest->GetAllAssetBundles()) {
      manifest->GetDirectDependencies(name);
      manifest->GetAllDependencies(name);
      manifest->GetAssetBundleHash(name);
    }
    manifest->GetAllAssetBundlesWithVariant();
    const std::string version = Velmora::CalculateVersion(manifest, nullptr);
    FUZZ_CHECK(version.size() >= 4, version);
  }
}

inline int FuzzContent(Engine::AssetKind kind, bool asScene, const std::uint8_t* data, std::size_t size) {
  Engine::World::Reset();
  Engine::Console::Clear();
  const std::string bytes = ContentBundle(kind, asScene, Bytes(data, size));
  Engine::AssetBundle* bundle = Engine::AssetBundle::LoadFromMemory(bytes);
  FUZZ_CHECK(bundle != nullptr, Engine::AssetBundle::LastOpenError());
  if (asScene) {
    Engine::SceneManager::LoadScene(kFuzzSceneName, Engine::LoadSceneMode::Additive);
    Engine::World::Step(0.02f);
  } else if (Engine::Object* asset = bundle->LoadAsset("subject")) {
    FUZZ_CHECK(asset == bundle->LoadAsset("assets/fuzz/subject.json"), "a second load gives another object");
    Exercise(asset);
  }
  Engine::AssetBundle::UnloadAllAssetBundles(true);
  return 0;
}

}  // namespace FuzzSupport
