// A skill document as the client meets it: packed by the bundle builder into a packaged
// bundle, loaded through the asset system by SkillManager::Register, and prepared
// against the real effect pool and a camera clip load.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "battle/skill/SkillAssetJson.h"
#include "battle/skill/SkillManager.h"
#include "engine/assets/AndroidAssets.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/ResManager.h"
#include "framework/assets/StreamingAssets.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/OrlithScheduler.h"
#include "framework/schedule/Scheduler.h"

namespace {

namespace fs = std::filesystem;

class SkillBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Game::SkillAssetJson::RegisterDataAssetType();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::path(::testing::TempDir()) /
           (std::string("skills_") + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(root);
    Engine::Application::SetPersistentDataPath((root / "persist").string());
    Engine::Android::SetPackageRoot(std::string(BATTLE_FIXTURE_DIR) + "/package");
    Velmora::StreamingAssets::Reset();
    Velmora::AssetManager::CacheStore().SetCachePath((root / "cache").string());
    Engine::World::Step(0.02f);  // start-up hooks: the schedulers
    Velmora::Scheduler::Start();
    Orlith::Scheduler::Instance();
    auto manifest = Velmora::AssetManager::LoadLocalManifest("AssetBundle");
    ASSERT_NE(manifest, nullptr);
    ASSERT_TRUE(StepUntil([&] { return manifest->IsDone(); }));
    ASSERT_EQ(manifest->Error(), "");
    Velmora::AssetManager::LoadLocalBundleFileInfo();
    Velmora::AssetManager::SetIgnoreHashCheck(true);
    pool = Engine::GameObject::Create("Pool")->AddComponent<Game::GameObjectPool>();
    manager = Engine::GameObject::Create("SkillManager")->AddComponent<Game::SkillManager>();
  }
  void TearDown() override {
    Game::GameObjectPool::Loader() = Game::GameObjectPool::DefaultLoader();
    Velmora::AssetManager::Dispose();
    Engine::World::Reset();
    Engine::AssetBundle::UnloadAllAssetBundles(false);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Bundles open on worker threads: the frames take no game time and give them the
  // processor; the bound is only a hang guard.
  static bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200000 && !done(); ++i) {
      Engine::World::Step(0);
      std::this_thread::yield();
    }
    return done();
  }

  fs::path root;
  Game::GameObjectPool* pool = nullptr;
  Game::SkillManager* manager = nullptr;
};

// The effect pool loads its template from its bundle through its own loader, held back
// here until the camera clip's load has answered, so each is seen holding the skill.
TEST_F(SkillBundleTest, ABuiltSkillDocumentRegistersThroughItsBundleAndWaitsForItsPoolAndClip) {
  std::vector<std::pair<Velmora::AssetID, Game::GameObjectPool::LoadDone>> held;
  Game::GameObjectPool::Loader() = [&](const Velmora::AssetID& id, Game::GameObjectPool::LoadDone done) {
    held.emplace_back(id, std::move(done));
  };
  manager->Register("Fireball");
  EXPECT_FALSE(manager->CheckRegistered("Fireball"));
  ASSERT_TRUE(StepUntil([&] { return manager->GetAsset("Fireball") != nullptr; }));
  const Game::SkillAsset* asset = manager->GetAsset("Fireball");
  ASSERT_EQ(asset->effects.size(), 1u);
  EXPECT_EQ(asset->effects[0].effectId, 7);
  ASSERT_TRUE(asset->cameraAnims.has_value() && asset->cameraAnims->size() == 1u);
  EXPECT_EQ(asset->errorIgnore, 3);
  // Prepared on arrival: the pool and the clip have only been asked for.
  EXPECT_FALSE(manager->CheckRegistered("Fireball"));
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].first, Game::ResManager::EffectIdToAssetId(7));

  // The clip's load answers through the asset system; the pool still loads.
  ASSERT_TRUE(StepUntil([&] { return (*asset->cameraAnims)[0].Inited(); }));
  EXPECT_FALSE(manager->CheckRegistered("Fireball"));

  const auto real = Game::GameObjectPool::DefaultLoader();
  for (auto& [id, done] : held) real(id, std::move(done));
  ASSERT_TRUE(StepUntil([&] { return manager->CheckRegistered("Fireball"); }));
  // The pool holds the effect's template from its bundle.
  Engine::GameObject* effect = pool->Get(Game::ResManager::EffectIdToAssetId(7), nullptr, true);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->Name().rfind('7', 0), 0u) << effect->Name();
  pool->Release(effect);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "SkillManager::Register Asset Load ERROR:"), 0u);
}

}  // namespace
