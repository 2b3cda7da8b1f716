#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/shell/scene/LevelTestEnv.h"

namespace {

using Game::Level;
using Game::LevelPool;
using Game::LevelPtr;

class LevelPoolTest : public LevelTest::Env {
 protected:
  void SetUp() override {
    Env::SetUp();
    Boot();
  }
  // A loaded level, through the pool.
  LevelPtr Loaded(const std::string& name, bool sync = true) {
    bool done = false;
    LevelPtr l =
        LevelPool::Singleton().Get(name, sync, [&](const LevelPtr&, const std::string&) { done = true; });
    EXPECT_TRUE(StepUntil([&] { return done; })) << name;
    return l;
  }
};

TEST_F(LevelPoolTest, ATypeKeepsItsCountMostRecentFirstAndTheOldestGoes) {
  MakeManager({}, {{1, 2}}, 1, 100);
  LevelPtr town = Loaded("Town"), cave = Loaded("Cave"), shared = Loaded("Shared");
  auto& pool = LevelPool::Singleton();
  pool.Receive(town);
  pool.Receive(cave);
  EXPECT_FALSE(RootActive("TownRoot"));  // cached levels are hidden
  pool.Receive(shared);
  EXPECT_EQ(pool.CachedNames(1), (std::vector<std::string>{"Shared", "Cave"}));
  EXPECT_EQ(town->LoadState, Level::State::Disposed);
  Engine::World::StepFrames(2, 0.02f);
  EXPECT_EQ(LoadedCount("Town"), 0);
  EXPECT_EQ(LoadedCount("Cave"), 1);
}

// The release delay: the manager's default (0: at once), or the strategy's; on the
// scaled clock.
TEST_F(LevelPoolTest, CachedLevelsAreReleasedAfterTheirCacheTime) {
  Game::SceneManager* m = MakeManager({}, {{1, 5}, {2, 5}}, 1, 0);
  auto& pool = LevelPool::Singleton();
  LevelPtr town = Loaded("Town");
  pool.Receive(town);
  EXPECT_EQ(town->LoadState, Level::State::Disposed);
  EXPECT_FALSE(pool.IsCached("Town"));

  m->DefaultLevelCacheTime = 3;
  LevelPtr cave = Loaded("Cave");
  LevelPtr kept = Loaded("Kept");  // its strategy: 5 seconds, type 2
  Engine::World::Step(0.02f);      // the strategy starts and registers
  ASSERT_TRUE(kept->Strategy);
  pool.Receive(cave);
  pool.Receive(kept);
  EXPECT_EQ(pool.CachedNames(2), std::vector<std::string>{"Kept"});
  Engine::World::StepSeconds(2.9f, 0.1f);
  EXPECT_TRUE(pool.IsCached("Cave"));
  Engine::World::StepSeconds(0.3f, 0.1f);
  EXPECT_FALSE(pool.IsCached("Cave"));
  EXPECT_EQ(cave->LoadState, Level::State::Disposed);
  EXPECT_TRUE(pool.IsCached("Kept"));
  Engine::World::StepSeconds(2.0f, 0.1f);
  EXPECT_FALSE(pool.IsCached("Kept"));
}

TEST_F(LevelPoolTest, MaxCacheCountWarnsOnlyForAPositiveTypeWithoutEntry) {
  Game::SceneManager* m = MakeManager({}, {{3, 4}});
  const std::pair<int, int> cases[] = {{3, 4}, {0, 0}, {-1, 0}, {5, 0}};
  for (auto [type, count] : cases) EXPECT_EQ(m->GetMaxCacheCount(type), count) << type;
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, "Un configed max cache count type:"), 1u);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, "Un configed max cache count type:5"), 1u);
}

TEST_F(LevelPoolTest, GettingACachedLevelShowsItAndAnswersBeforeReturning) {
  MakeManager({}, {{1, 2}}, 1, 100);
  auto& pool = LevelPool::Singleton();
  LevelPtr town = Loaded("Town");
  pool.Receive(town);
  ASSERT_FALSE(RootActive("TownRoot"));
  bool answered = false;
  LevelPtr again = pool.Get("Town", true, [&](const LevelPtr& l, const std::string& e) {
    answered = true;
    EXPECT_EQ(l, town);
    EXPECT_EQ(e, "");
  });
  EXPECT_TRUE(answered);
  EXPECT_EQ(again, town);
  EXPECT_TRUE(RootActive("TownRoot"));
  EXPECT_FALSE(pool.IsCached("Town"));
  EXPECT_FALSE(town->HasPendingRelease());
}

// A level received while still loading is cached hidden; getting it back joins that
// load: nobody is told it loaded before it has, the answers come in order, and the
// level is loaded once.
TEST_F(LevelPoolTest, ACachedLevelStillLoadingAnswersItsWaitersInOrderWhenItLoads) {
  MakeManager({}, {{1, 2}}, 1, 100);
  Engine::SceneManager::SetAsyncLoadFrames("Cave", 5);
  auto& pool = LevelPool::Singleton();
  std::vector<std::string> answers;
  LevelPtr cave = pool.Get("Cave", false, [&](const LevelPtr& l, const std::string&) {
    answers.push_back(std::string("first:") + (l->IsLoaded() ? "loaded" : "not loaded"));
  });
  pool.Receive(cave);
  LevelPtr second = pool.Get("Cave", false, [&](const LevelPtr& l, const std::string&) {
    answers.push_back(std::string("second:") + (l->IsLoaded() ? "loaded" : "not loaded"));
  });
  EXPECT_EQ(second, cave);
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<std::string>{"first:loaded", "second:loaded"}));
  EXPECT_EQ(LoadedCount("Cave"), 1);
  EXPECT_TRUE(RootActive("CaveRoot"));  // got back before it arrived: shown
}

// The scripts change the default type while a level is cached: getting it back takes it
// out of the list it was put in, so filling that list later cannot dispose it in use.
TEST_F(LevelPoolTest, ALevelLeavesTheCacheListItWasPutIn) {
  Game::SceneManager* m = MakeManager({}, {{1, 1}, {2, 1}}, 1, 100);
  auto& pool = LevelPool::Singleton();
  LevelPtr town = Loaded("Town");
  pool.Receive(town);
  EXPECT_EQ(pool.CachedNames(1), std::vector<std::string>{"Town"});
  m->DefaultCacheCountType = 2;
  EXPECT_EQ(pool.Get("Town", true, nullptr), town);  // in use again
  EXPECT_TRUE(pool.CachedNames(1).empty());

  m->DefaultCacheCountType = 1;
  pool.Receive(Loaded("Cave"));  // list 1 holds one: Town must not be in it
  EXPECT_EQ(town->LoadState, Level::State::Loaded);
  EXPECT_EQ(pool.CachedNames(1), std::vector<std::string>{"Cave"});
}

TEST_F(LevelPoolTest, ADuplicateNameIsDisposedAndDisposeIsIdempotent) {
  MakeManager({}, {{1, 3}}, 1, 100);
  auto& pool = LevelPool::Singleton();
  LevelPtr first = Loaded("Town"), copy = Loaded("Town");
  EXPECT_EQ(LoadedCount("Town"), 2);
  pool.Receive(first);
  pool.Receive(copy);
  EXPECT_EQ(copy->LoadState, Level::State::Disposed);
  EXPECT_EQ(pool.CachedNames(1), std::vector<std::string>{"Town"});
  EXPECT_EQ(pool.Get("Town", true, nullptr), first);
  copy->Dispose();
  Engine::World::StepFrames(2, 0.02f);
  EXPECT_EQ(LoadedCount("Town"), 1);
  EXPECT_EQ(first->LoadState, Level::State::Loaded);
}

TEST_F(LevelPoolTest, DisposingGivesBackTheBundleASynchronousLoadOpened) {
  MakeManager({});
  LevelPtr town = Loaded("Town", true);
  LevelPtr cave = Loaded("Cave", false);
  Engine::World::StepSeconds(2, 0.1f);
  EXPECT_TRUE(BundleOpen("levels/town"));  // held by the level
  town->Dispose();
  cave->Dispose();
  town->Dispose();
  Engine::World::StepSeconds(2, 0.1f);
  EXPECT_FALSE(BundleOpen("levels/town"));
  EXPECT_FALSE(BundleOpen("levels/cave"));
  EXPECT_EQ(LoadedCount("Town") + LoadedCount("Cave"), 0);
}

// A failed level keeps its error: loading it again, or getting it back from the cache,
// answers at once with that error and starts no second load, though one would now work.
TEST_F(LevelPoolTest, LoadingAFailedLevelAgainAnswersItsErrorAtOnce) {
  MakeManager({}, {{1, 2}}, 1, 100);
  const struct {
    const char* name;
    bool sync;
    std::string error;
  } cases[] = {
      {"Nowhere", true, "SyncSceneLoader::Scene bundle load failed:Nowhere"},
      {"Cave", false, "AsyncSceneLoader::Scene bundle load failed:Cave.AssetManagereError:out of memory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::SceneManager::SetAsyncLoadFailure(c.name, "out of memory");
    auto level = std::make_shared<Level>(c.name);
    std::vector<std::string> answers;
    auto answer = [&](const std::string& who) {
      return [&answers, who](const LevelPtr&, const std::string& e) { answers.push_back(who + e); };
    };
    level->Load(c.sync, answer("first: "));
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    Engine::SceneManager::SetAsyncLoadFailure(c.name, "");

    level->Load(c.sync, answer("again: "));
    EXPECT_EQ(answers, (std::vector<std::string>{"first: " + c.error, "again: " + c.error}));
    LevelPool::Singleton().Receive(level);
    EXPECT_EQ(LevelPool::Singleton().Get(c.name, c.sync, answer("cached: ")), level);
    EXPECT_EQ(answers.back(), "cached: " + c.error);
    Engine::World::StepFrames(5, 0.02f);
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_EQ(level->LoadState, Level::State::Loading);
    EXPECT_EQ(level->Error, c.error);
    EXPECT_EQ(LoadedCount(c.name), 0);
  }
}

// The loaded-level table holds a level from its arrival to its disposal; a level
// disposed while loading never enters it.
TEST_F(LevelPoolTest, DisposingALevelTakesItOutOfTheLoadedLevelTable) {
  MakeManager({});
  for (const bool sync : {true, false}) {
    SCOPED_TRACE(sync ? "sync" : "async");
    LevelPtr town = Loaded("Town", sync);
    Engine::Scene* scene = town->engineScene;
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Level::FindByScene(scene), town.get());
    town->Dispose();
    EXPECT_EQ(Level::FindByScene(scene), nullptr);
    Engine::World::StepFrames(2, 0.02f);
    EXPECT_EQ(LoadedCount("Town"), 0);
  }

  Engine::Scene* arrived = nullptr;
  Game::SceneManager::OnLevelLoaded = [&](Engine::Scene* s) { arrived = s; };
  bool answered = false;
  LevelPtr cave = LevelPool::Singleton().Get("Cave", false,
                                             [&](const LevelPtr&, const std::string&) { answered = true; });
  cave->Dispose();
  ASSERT_TRUE(StepUntil([&] { return answered; }));
  ASSERT_NE(arrived, nullptr);
  EXPECT_EQ(Level::FindByScene(arrived), nullptr);
}

TEST_F(LevelPoolTest, ALevelDisposedWhileLoadingUnloadsItsSceneOnArrivalAndStillAnswers) {
  MakeManager({});
  int answers = 0;
  LevelPtr cave =
      LevelPool::Singleton().Get("Cave", false, [&](const LevelPtr&, const std::string&) { ++answers; });
  cave->Dispose();
  ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
  Engine::World::StepFrames(2, 0.02f);
  EXPECT_EQ(LoadedCount("Cave"), 0);
  EXPECT_EQ(cave->LoadState, Level::State::Disposed);
}

}  // namespace
