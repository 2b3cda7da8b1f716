#pragma once
// A fresh world and asset system over the level fixtures (one bundle per level,
// "levels/<name>"), a scene manager with a scene table, and helpers to step frames
// until something has happened.

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AndroidAssets.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/StreamingAssets.h"
#include "shell/scene/Level.h"
#include "shell/scene/SceneLoaders.h"
#include "shell/scene/SceneManager.h"

namespace LevelTest {

namespace fs = std::filesystem;

class Env : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Game::RegisterSceneComponentTypes();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(::testing::TempDir()) / (std::string("levels_") + info->test_suite_name() + "_" +
                                              info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    Engine::Application::SetPersistentDataPath((root_ / "persist").string());
    Engine::Android::SetPackageRoot(std::string(LEVELS_DIR) + "/package");
    Velmora::StreamingAssets::Reset();
    Velmora::AssetManager::CacheStore().SetCachePath((root_ / "cache").string());
    Velmora::AssetManager::SetUnusedBundleAutoReleaseTime(1);
    Engine::World::Step(0.02f);  // start-up hooks: the schedulers
  }
  void TearDown() override {
    Game::SceneManager::OnLevelLoaded = nullptr;
    Game::SceneManager::OnLevelUnloaded = nullptr;
    Velmora::AssetManager::Dispose();
    Engine::World::Reset();
    Engine::AssetBundle::UnloadAllAssetBundles(false);
  }

  // The packaged manifest and file information, as start-up reads them.
  void Boot() {
    auto m = Velmora::AssetManager::LoadLocalManifest("AssetBundle");
    ASSERT_TRUE(StepUntil([&] { return m->IsDone(); }));
    ASSERT_EQ(m->Error(), "");
    Velmora::AssetManager::LoadLocalBundleFileInfo();
    Velmora::AssetManager::SetIgnoreHashCheck(true);
  }

  // A scene manager; scenes: name -> {main, important, unimportant}.
  Game::SceneManager* MakeManager(const std::map<std::string, Game::SceneResMap::Data>& scenes,
                                  std::map<int, int> counts = {}, int defaultType = 0, int cacheTime = 0) {
    auto* m = Engine::GameObject::Create("SceneManager")->AddComponent<Game::SceneManager>();
    m->sceneResMap = std::make_shared<Game::SceneResMap>();
    for (const auto& [name, data] : scenes) m->sceneResMap->data[name] = data;
    for (const auto& [type, n] : counts) m->cacheCountConfig[type] = n;
    m->DefaultCacheCountType = defaultType;
    m->DefaultLevelCacheTime = cacheTime;
    return m;
  }

  // Frames until `done`. Bundles open on worker threads: by default the frames take no
  // game time, so nothing timed moves on while a test waits for one, and each frame
  // gives the workers the processor.
  static bool StepUntil(const std::function<bool()>& done, float dt = 0, int maxFrames = 200000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      Engine::World::Step(dt);
      std::this_thread::yield();
    }
    return done();
  }
  static int LoadedCount(const std::string& sceneName) {
    int n = 0;
    for (int i = 0; i < Engine::SceneManager::SceneCount(); ++i)
      n += Engine::SceneManager::GetSceneAt(i)->Name() == sceneName ? 1 : 0;
    return n;
  }
  static bool BundleOpen(const std::string& bundle) {
    for (Engine::AssetBundle* b : Engine::AssetBundle::GetAllLoadedAssetBundles())
      if (b->BundleName() == bundle) return true;
    return false;
  }
  static bool RootActive(const std::string& rootName) {
    for (int i = 0; i < Engine::SceneManager::SceneCount(); ++i)
      for (Engine::GameObject* r : Engine::SceneManager::GetSceneAt(i)->GetRootGameObjects())
        if (r->Name() == rootName) return r->ActiveSelf();
    return false;
  }

  fs::path root_;
};

}  // namespace LevelTest
