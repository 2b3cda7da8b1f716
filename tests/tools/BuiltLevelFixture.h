#pragma once
// A level built by the bundle builder and loaded as the client loads it: the bundle
// "level" holding the scene "Level" and any other files the test gives, read from
// out/server/level, with one frame stepped so that the scene is read.

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tools/bundle-builder/BundleBuilder.h"
#include "tools/bundle-builder/CheckedTypes.h"

namespace BuiltLevel {

namespace fs = std::filesystem;

// Other files of the level's bundle: a name inside the bundle's folder, and its text.
using Files = std::vector<std::pair<std::string, std::string>>;

inline void Spit(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << s;
}

// An object of the active scene: a root by name, "Root/child/path" below that root, or a
// path below any root. Each form is tried over every root before the next, so that a root
// never loses to a child of an earlier root that happens to have its name.
inline Engine::GameObject* Find(const std::string& path) {
  const auto roots = Engine::SceneManager::GetActiveScene()->GetRootGameObjects();
  for (Engine::GameObject* root : roots)
    if (root->Name() == path) return root;
  if (const auto slash = path.find('/'); slash != std::string::npos) {
    const std::string rootName = path.substr(0, slash);
    for (Engine::GameObject* root : roots)
      if (root->Name() == rootName)
        if (Engine::Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  for (Engine::GameObject* root : roots)
    if (Engine::Transform* t = root->transform()->Find(path)) return t->gameObject();
  return nullptr;
}

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir);
    Engine::World::Reset();
    Engine::Console::Clear();
    BundleBuilder::RegisterCheckedComponentTypes();
  }
  void TearDown() override {
    Engine::AssetBundle::UnloadAllAssetBundles(true);
    Engine::World::Reset();
    fs::remove_all(dir);
  }

  BundleBuilder::Result BuildLevel(const std::string& scene, const Files& files = {}) {
    Spit(src / "build.json", R"({"version": "1", "bundles": [{"name": "level", "dir": "level"}]})");
    Spit(src / "level/Level.scene.json", scene);
    for (const auto& [name, text] : files) Spit(src / "level" / name, text);
    return BundleBuilder::Build({src.string(), out.string(), -1});
  }
  // Builds and loads the level and steps its first frame. False (with the failure
  // reported) when it could not be built or loaded, so a table of levels can go on to
  // its next row.
  bool LoadLevel(const std::string& scene, const Files& files = {}, float firstFrame = 0.016f) {
    const auto built = BuildLevel(scene, files);
    EXPECT_TRUE(built.ok) << built.error;
    if (!built.ok) return false;
    if (Engine::AssetBundle::LoadFromFile((out / "server/level").string()) == nullptr) {
      ADD_FAILURE() << "the bundle \"level\" does not load";
      return false;
    }
    if (!Engine::SceneManager::LoadScene("Level")) {
      ADD_FAILURE() << "the scene \"Level\" does not load";
      return false;
    }
    Engine::World::Step(firstFrame);  // the scene is read
    return true;
  }

  // The process id keeps runs of other checkouts on the same machine out of each other's folders.
  const fs::path dir =
      fs::path(::testing::TempDir()) /
      (std::string("level_") + ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
       std::to_string(::getpid()));
  const fs::path src = dir / "src";
  const fs::path out = dir / "out";
};

}  // namespace BuiltLevel
