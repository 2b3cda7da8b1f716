/*
 * Runs the start-up component against a fixture package and follows it from the boot scene to the
 * first level, or to the error that stops it. SetUp redirects the package, cache and persistent
 * paths, and MakeBootScene builds a scene around the component. Stepping the world then starts the
 * component, with real pauses so that worker threads can load the bundle. A successful load closes
 * the boot scene and destroys the component, so tests hold it through a Ref and count level starts
 * in a static. The boot status is static as well and has to be reset between tests.
 */
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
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
#include "shell/boot/GameManager.h"
#include "shell/boot/GameStart.h"
#include "tests/support/StepUntil.h"

namespace {

namespace fs = std::filesystem;

// What the first level of the fixture carries; it counts the frames it has seen so a
// test can tell when the level was running.
class LevelMarker : public Engine::MonoBehaviour {
 public:
  std::string label;
  void Start() override { ++starts; }
  // Static so that the count survives the marker and its scene. No test adds a marker by hand, so
  // a start can come only from a loaded level, and SetUp must zero the count.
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
    // Other builds of these tests may run on the machine at the same time.
    root_ = fs::path(::testing::TempDir()) /
            (std::string("gamestart_") + info->name() + "_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same test name and process id may have left, so that the
    // cache starts empty.
    fs::remove_all(root_);
    Engine::Application::SetPersistentDataPath((root_ / "persist").string());
    Engine::Android::SetPackageRoot(std::string(FIXTURE_DIR) + "/package");
    Velmora::StreamingAssets::Reset();
    Velmora::AssetManager::CacheStore().SetCachePath((root_ / "cache").string());
    // Puts the timeout back to the system setting, so that finding kNeverSleep later proves the
    // boot changed it.
    Engine::Screen::SetSleepTimeout(Engine::Screen::kSystemSetting);
    Game::GameStart::ResetBoot();
    Engine::World::Step(0.02f);  // start-up hooks: the scheduler
  }
  // Also called in mid-test by the splash video test. The error_code overload keeps a failed
  // directory removal from throwing out of the teardown.
  void TearDown() override {
    Velmora::AssetManager::Dispose();
    Engine::World::Reset();
    Engine::AssetBundle::UnloadAllAssetBundles(false);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // The boot scene "Start": one object with the start-up component.
  Game::GameStart* MakeBootScene(const std::string& bundle, const std::string& level, bool withVideo) {
    // The fields are set after AddComponent but before any step, which is early enough because the
    // component starts on the next step. Callers must not step the world in between. Without a
    // video the task runs on that first step; with one it waits.
    Engine::Scene* boot = Engine::SceneManager::CreateScene("Start");
    Engine::SceneManager::SetActiveScene(boot);
    auto* go = Engine::GameObject::Create("GameStart", boot);
    Engine::VideoPlayer* video = nullptr;
    if (withVideo) {
      video = go->AddComponent<Engine::VideoPlayer>();
      video->SetLength(0.5f);
    }
    auto* start = go->AddComponent<Game::GameStart>();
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
  // Frames until `done`, however long the worker threads take; false only at the hang
  // guard.
  template <class Pred>
  bool FramesUntil(Pred done) {
    return TestSupport::StepUntil(done, 0.02f);
  }
  static bool LevelStarted() { return LevelMarker::starts > 0; }

  // Frames until the boot leaves `stage`, at most `limit` of them.
  void FramesWhile(Game::BootStatus::Stage stage, int limit = 500) {
    // Gives up silently after `limit` frames, so the caller has to assert the stage afterwards.
    // The default of 500 frames is 10 s of game time.
    for (int i = 0; i < limit && Game::GameStart::Boot().stage == stage; ++i) Frames(1);
  }

  // Holds this test's persistent data and bundle cache. The package itself is read from
  // FIXTURE_DIR, outside this directory, so deleting the root leaves it alone.
  fs::path root_;
};

TEST_F(GameStartTest, OpensTheFirstLevelInSingleModeAndRunsTheTaskOnce) {
  Engine::Ref<Game::GameStart> start = MakeBootScene("levels/first", "First", false);
  Frames(1);
  // One frame runs the task, but the load it begins has not yet replaced the boot scene, so the
  // component can still be asked for its count.
  ASSERT_TRUE(start);
  EXPECT_EQ(start->TaskRuns(), 1);
  EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::Screen::kNeverSleep);
  ASSERT_TRUE(FramesUntil(LevelStarted));
  Frames(5);  // a second start or task run would show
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
  // Waits for the log line rather than a fixed number of frames, because the time the load takes
  // to fail depends on the worker threads.
  ASSERT_TRUE(FramesUntil(
      [] { return Engine::Console::Count(Engine::LogType::Error, "Load Fist Level Error!=>") > 0u; }));
  Frames(5);  // a second report would show
  EXPECT_TRUE(start) << "nothing replaced the boot scene";
  const auto lines = Engine::Console::Lines();
  int failures = 0;
  for (const auto& l : lines) {
    // rfind with position 0 can match only at the start of the text, which makes it a prefix test.
    // Other error lines are skipped and do not count as failures.
    if (l.type != Engine::LogType::Error || l.text.rfind("Load Fist Level Error!=>", 0) != 0) continue;
    ++failures;
    EXPECT_GT(l.text.size(), std::string("Load Fist Level Error!=>").size())
        << "the asset manager's error follows";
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
    // GoogleTest has already run SetUp once, so each pass tears down before setting up again. That
    // also zeroes the level count, which the second pass would otherwise inherit.
    TearDown();
    SetUp();
    Engine::Ref<Game::GameStart> start = MakeBootScene("levels/first", "First", true);
    Engine::VideoPlayer* video = start->videoPlayer.Get();
    Frames(5);  // 0.1 s into a 0.5 s clip
    EXPECT_EQ(start->TaskRuns(), 0) << "the component's own start must not run the task";
    if (c.skip) {
      // Stops the clip within the call, before another frame has run.
      start->StopPlay(video);
      EXPECT_FALSE(video->IsPlaying());
      Frames(1);
    } else {
      // With the 5 frames above this makes 30, or 0.6 s, which is past the end of the 0.5 s clip.
      Frames(25);  // the clip ends; the level opens
    }
    ASSERT_TRUE(FramesUntil(LevelStarted));
    Frames(5);  // a second task run would show
    EXPECT_FALSE(start);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "First");
    // The component and its TaskRuns count went with the boot scene, so the number of level starts
    // stands in for it.
    EXPECT_EQ(LevelMarker::starts, 1) << "the task ran exactly once";
  }
}

TEST_F(GameStartTest, TheBootStatusFollowsTheStartUpUpToAFailedLevel) {
  using Stage = Game::BootStatus::Stage;
  // A reference to the live status, so the checks below see each change without fetching it again.
  const Game::BootStatus& boot = Game::GameStart::Boot();
  Engine::Ref<Game::GameStart> start = MakeBootScene("levels/none", "First", true);
  Frames(2);
  EXPECT_EQ(boot.stage, Stage::NotStarted) << "the splash video still plays";
  start->StopPlay(start->videoPlayer.Get());
  // The stage changes inside StopPlay itself, with no frame in between. The failure needs frames,
  // since it comes from the load.
  EXPECT_EQ(boot.stage, Stage::LoadingLevel);
  EXPECT_FALSE(boot.Failed());
  FramesWhile(Stage::LoadingLevel);
  ASSERT_EQ(boot.stage, Stage::LevelFailed);
  EXPECT_TRUE(boot.Failed());
  EXPECT_NE(boot.error.find("levels/none"), std::string::npos) << boot.error;
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Load Fist Level Error!=>" + boot.error), 1u)
      << "the log line is the fixed text and the status's error";
  // No GameManager ran, so a level that fails to load shows in the boot status and leaves the
  // hand-over state and its error untouched.
  EXPECT_EQ(Game::GameManager::HandoverState(), Game::GameManager::Handover::NotYet);
  EXPECT_EQ(Game::GameManager::HandoverError(), "");
}

TEST_F(GameStartTest, TheBootStatusTellsAFailedHandOverFromALevelThatLoaded) {
  using Stage = Game::BootStatus::Stage;
  const Game::BootStatus& boot = Game::GameStart::Boot();
  // The returned pointer is dropped because the load destroys the component.
  MakeBootScene("levels/first", "First", false);
  Frames(30);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "First");
  EXPECT_EQ(boot.stage, Stage::LoadingLevel) << "the level opened, nothing has handed over yet";
  EXPECT_EQ(boot.error, "");

  // A first level whose GameManager finds no Lua host.
  Engine::GameObject::Create("GameManager")->AddComponent<Game::GameManager>();
  // One frame lets the new GameManager start and fail. Its error must then reach the boot status,
  // with the same text on both sides.
  Frames(1);
  EXPECT_EQ(boot.stage, Stage::EntryScriptFailed);
  EXPECT_TRUE(boot.Failed());
  EXPECT_EQ(boot.error, "no LuaManager in the first level");
  EXPECT_EQ(Game::GameManager::HandoverState(), Game::GameManager::Handover::Failed);
  EXPECT_EQ(Game::GameManager::HandoverError(), boot.error);

  // Resetting the hand-over also returns the boot status to NotStarted and empties its error, seen
  // here through the reference taken at the top.
  Game::GameManager::ResetHandover();
  EXPECT_EQ(boot.stage, Stage::NotStarted);
  EXPECT_EQ(boot.error, "");
}

}  // namespace
