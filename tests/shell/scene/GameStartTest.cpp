/*
 * Drives the start-up component through whole frames, from a boot scene built in code to the
 * packaged first level that replaces it. A test builds the scene, steps frames while the asset
 * system works, then reads the active scene, the console or a static count kept by a component in
 * the level. That count outlives the boot scene, which takes the start-up component and its task
 * counter with it. With a splash video the task is held back until the clip ends or is skipped.
 */
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/assets/AndroidAssets.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/video/VideoPlayer.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/StreamingAssets.h"
#include "shell/scene/GameStart.h"

namespace {

namespace fs = std::filesystem;

// What the first level of the fixture carries; it counts the frames it has seen so a
// test can tell when the level was running.
class LevelMarker : public Engine::MonoBehaviour {
 public:
  std::string label;
  void Start() override { ++starts; }
  static inline int starts = 0;
};

class GameStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Engine::ComponentRegistry::Register<LevelMarker>("Test.LevelMarker").Field("label", &LevelMarker::label);
    LevelMarker::starts = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Each test has its own directory, emptied first, so a cache left by an earlier run cannot
    // take the place of a load from the package.
    root_ = fs::path(::testing::TempDir()) / (std::string("gamestart_") + info->name());
    fs::remove_all(root_);
    Engine::Application::SetPersistentDataPath((root_ / "persist").string());
    Engine::Android::SetPackageRoot(std::string(FIXTURE_DIR) + "/package");
    Velmora::StreamingAssets::Reset();
    Velmora::AssetManager::CacheStore().SetCachePath((root_ / "cache").string());
    // Set away from never-sleep, so that the value a test finds later is the start-up component's
    // doing.
    Engine::Screen::SetSleepTimeout(Engine::Screen::kSystemSetting);
    Engine::World::Step(0.02f);  // start-up hooks: the scheduler
  }
  void TearDown() override {
    Velmora::AssetManager::Dispose();
    Engine::World::Reset();
    Engine::AssetBundle::UnloadAllAssetBundles(false);
  }

  // The boot scene "Start": one object with the start-up component.
  Game::GameStart* MakeBootScene(const std::string& bundle, const std::string& level, bool withVideo) {
    Engine::Scene* boot = Engine::SceneManager::CreateScene("Start");
    Engine::SceneManager::SetActiveScene(boot);
    auto* go = Engine::GameObject::Create("GameStart", boot);
    Engine::VideoPlayer* video = nullptr;
    if (withVideo) {
      video = go->AddComponent<Engine::VideoPlayer>();
      video->length = 0.5f;
    }
    auto* start = go->AddComponent<Game::GameStart>();
    // These are filled in before the next Step, which is when the component's own start runs.
    start->firstLevelBundleName = bundle;
    start->firstLevelAssetName = level;
    start->videoPlayer = video;
    return start;
  }

  // Frames with a little real time each, for the asset system's worker threads.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Engine::World::Step(0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  fs::path root_;
};

TEST_F(GameStartTest, OpensTheFirstLevelInSingleModeAndRunsTheTaskOnce) {
  // A Ref turns false once the object is destroyed, so it can still be tested after the boot scene
  // has closed.
  Engine::Ref<Game::GameStart> start = MakeBootScene("levels/first", "First", false);
  Frames(1);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->TaskRuns(), 1);
  EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::Screen::kNeverSleep);
  Frames(30);
  EXPECT_FALSE(start) << "the single-mode load closes the boot scene";
  ASSERT_NE(Engine::SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "First");
  EXPECT_EQ(Engine::SceneManager::GetSceneByName("Start"), nullptr);
  EXPECT_EQ(LevelMarker::starts, 1);
  EXPECT_TRUE(Velmora::AssetManager::IgnoreHashCheck());
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Load Fist Level Error!=>"), 0u);
}

TEST_F(GameStartTest, AMissingFirstLevelBundleIsLoggedAndTheBootSceneStays) {
  Engine::Ref<Game::GameStart> start = MakeBootScene("levels/none", "First", false);
  Frames(30);
  EXPECT_TRUE(start) << "nothing replaced the boot scene";
  const auto lines = Engine::Console::Lines();
  int failures = 0;
  for (const auto& l : lines) {
    // rfind from position 0 matches only at the start of the line, so this keeps the errors that
    // begin with the prefix.
    if (l.type != Engine::LogType::Error || l.text.rfind("Load Fist Level Error!=>", 0) != 0) continue;
    ++failures;
    EXPECT_GT(l.text.size(), std::string("Load Fist Level Error!=>").size()) << "the asset manager's error follows";
    EXPECT_NE(l.text.find("levels/none"), std::string::npos) << l.text;
  }
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(start->TaskRuns(), 1);
}

TEST_F(GameStartTest, WithASplashVideoTheTaskWaitsForItsEndOrTheSkip) {
  struct Case {
    bool skip;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.skip ? "skipped" : "played to the end");
    // Each pass needs a fresh world. SetUp has already run for the first one, so its state is torn
    // down before it is built again.
    TearDown();
    SetUp();
    Engine::Ref<Game::GameStart> start = MakeBootScene("levels/first", "First", true);
    Engine::VideoPlayer* video = start->videoPlayer.Get();
    Frames(5);  // 0.1 s into a 0.5 s clip
    EXPECT_EQ(start->TaskRuns(), 0) << "the component's own start must not run the task";
    if (c.skip) {
      start->StopPlay(video);
      EXPECT_FALSE(video->IsPlaying());
      Frames(1);
    } else {
      // With the 5 frames above this makes 30, or 0.6 s, past the 0.5 s clip.
      Frames(25);  // the clip ends; the level opens
    }
    // After a skip this also covers the 0.4 s the clip had left, so a second start from the clip's
    // end would show in the count below.
    Frames(30);
    EXPECT_FALSE(start);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "First");
    EXPECT_EQ(LevelMarker::starts, 1) << "the task ran exactly once";
  }
}

}  // namespace
