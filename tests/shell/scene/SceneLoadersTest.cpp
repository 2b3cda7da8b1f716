#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "framework/schedule/OrlithScheduler.h"
#include "framework/schedule/Timer.h"
#include "tests/shell/scene/LevelTestEnv.h"

namespace {

using Engine::LoadSceneMode;
using Game::AsyncQueue;
using Game::EngineSceneEventListener;

class SceneLoadersTest : public LevelTest::Env {};

struct Answer {
  int calls = 0;
  Engine::Scene* scene = nullptr;
  std::string error;
  Game::ISceneLoader::Callback Fn() {
    return [this](Engine::Scene* s, const std::string& e) {
      ++calls;
      scene = s;
      error = e;
    };
  }
};

// Without a manifest no level bundle opens: each loader answers once with its text,
// and leaves no waiter behind.
TEST_F(SceneLoadersTest, BundleFailuresAnswerOnceWithTheLoadersTexts) {
  Game::SyncSceneLoader sync;
  Game::AsyncSceneLoader async;
  Game::FastAsyncSceneLoader fast;
  struct Case {
    Game::ISceneLoader* loader;
    std::string text;
  } cases[] = {
      {&sync, "SyncSceneLoader::Scene bundle load failed:town"},
      {&async,
       "AsyncSceneLoader::Scene bundle load failed:town.AssetManagereError:Load Level levels/town:town "
       "failed."},
      {&fast,
       "FastAsyncSceneLoader::Scene bundle load failed:town.AssetManagereError:Load Level levels/town:town "
       "failed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Answer a;
    c.loader->LoadScene("town", LoadSceneMode::Additive, a.Fn());
    Engine::World::StepFrames(3, 0.02f);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.scene, nullptr);
    EXPECT_EQ(a.error, c.text);
    EXPECT_FALSE(EngineSceneEventListener::IsWaiting("town"));
  }
}

TEST_F(SceneLoadersTest, EachLoaderOpensTheLevelAdditively) {
  Boot();
  Game::SyncSceneLoader sync;
  Game::AsyncSceneLoader async;
  Game::FastAsyncSceneLoader fast;
  const std::pair<Game::ISceneLoader*, std::string> cases[] = {
      {&sync, "Town"}, {&async, "Cave"}, {&fast, "Shared"}};
  for (const auto& [loader, name] : cases) {
    SCOPED_TRACE(name);
    Answer a;
    loader->LoadScene(name, LoadSceneMode::Additive, a.Fn());
    ASSERT_TRUE(StepUntil([&] { return a.calls > 0; }));
    Engine::World::StepFrames(3, 0.02f);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.error, "");
    ASSERT_NE(a.scene, nullptr);
    EXPECT_EQ(a.scene->Name(), name);
    EXPECT_TRUE(a.scene->IsLoaded());
  }
  EXPECT_EQ(Engine::SceneManager::SceneCount(), 4);  // "Untitled" stays
}

// A scene the engine fails to load is an error of the asset manager's level load: the
// request answers once, and a later load of that name does not answer it again.
TEST_F(SceneLoadersTest, AnEngineFailureAnswersTheAsyncRequestOnce) {
  Boot();
  Engine::SceneManager::SetAsyncLoadFailure("Cave", "out of memory");
  Game::AsyncSceneLoader async;
  Answer first;
  async.LoadScene("Cave", LoadSceneMode::Additive, first.Fn());
  ASSERT_TRUE(StepUntil([&] { return first.calls > 0; }));
  EXPECT_EQ(first.error, "AsyncSceneLoader::Scene bundle load failed:Cave.AssetManagereError:out of memory");
  EXPECT_FALSE(EngineSceneEventListener::IsWaiting("Cave"));

  Engine::SceneManager::SetAsyncLoadFailure("Cave", "");
  Answer second;
  async.LoadScene("Cave", LoadSceneMode::Additive, second.Fn());
  ASSERT_TRUE(StepUntil([&] { return second.calls > 0; }));
  EXPECT_EQ(second.error, "");
  EXPECT_EQ(first.calls, 1);
}

TEST_F(SceneLoadersTest, TheListenerRaisesTheLevelEventBeforeTheWaiterAndKeepsOnlyTheLatestWaiter) {
  Boot();
  std::vector<std::string> events;
  Game::SceneManager::OnLevelLoaded = [&](Engine::Scene* s) { events.push_back("loaded:" + s->Name()); };
  Game::SceneManager::OnLevelUnloaded = [&](Engine::Scene* s) { events.push_back("unloaded:" + s->Name()); };
  EngineSceneEventListener::WaitSceneLoad("Town", [&](Engine::Scene*) { events.push_back("first waiter"); });
  Game::SyncSceneLoader sync;
  sync.LoadScene("Town", LoadSceneMode::Additive, [&](Engine::Scene* s, const std::string&) {
    events.push_back("second waiter");
    EngineSceneEventListener::SetActiveScene(s);  // loaded: active at once
    EXPECT_EQ(EngineSceneEventListener::ActiveSceneHashCode(), -1);
  });
  Engine::World::Step(0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded:Town", "second waiter"}));
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "Town");

  Engine::SceneManager::UnloadSceneAsync(Engine::SceneManager::GetActiveScene());
  Engine::World::StepFrames(2, 0.02f);
  EXPECT_EQ(events.back(), "unloaded:Town");
}

// A scene asked to become active while it is still being built becomes active when its
// loaded event arrives: after the level event, before the name's waiter. A loaded scene
// asked for before then (here by the level event) takes the request over, and the
// arriving scene stays in the back.
TEST_F(SceneLoadersTest, ASceneStillLoadingBecomesActiveWhenItArrivesUnlessALoadedOneIsAskedAfter) {
  for (const bool loadedAskedAfter : {false, true}) {
    SCOPED_TRACE(loadedAskedAfter ? "a loaded scene asked after" : "only the loading scene asked");
    Engine::World::Reset();
    Engine::Scene* other = Engine::SceneManager::CreateScene("Other");
    int pendingWhileBuilding = 0;
    Engine::SceneManager::RegisterSceneSource("Arena", [&](Engine::Scene& scene, std::string&) {
      EngineSceneEventListener::SetActiveScene(&scene);
      pendingWhileBuilding = EngineSceneEventListener::ActiveSceneHashCode();
      return true;
    });
    std::vector<std::string> seen;  // the active scene at each step
    Game::SceneManager::OnLevelLoaded = [&](Engine::Scene*) {
      seen.push_back("level event: " + Engine::SceneManager::GetActiveScene()->Name());
      if (loadedAskedAfter) EngineSceneEventListener::SetActiveScene(other);
    };
    Engine::Scene* arena = nullptr;
    EngineSceneEventListener::WaitSceneLoad("Arena", [&](Engine::Scene* s) {
      arena = s;
      seen.push_back("waiter: " + Engine::SceneManager::GetActiveScene()->Name());
    });
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Arena", LoadSceneMode::Additive));
    Engine::World::Step(0.02f);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(pendingWhileBuilding, arena->Handle());
    EXPECT_EQ(EngineSceneEventListener::ActiveSceneHashCode(), -1);
    if (loadedAskedAfter) {
      EXPECT_EQ(seen, (std::vector<std::string>{"level event: Untitled", "waiter: Other"}));
      EXPECT_EQ(Engine::SceneManager::GetActiveScene(), other);
    } else {
      EXPECT_EQ(seen, (std::vector<std::string>{"level event: Untitled", "waiter: Arena"}));
      EXPECT_EQ(Engine::SceneManager::GetActiveScene(), arena);
    }
  }
}

// Three jobs that each finish from their own later completion run one at a time, in
// order, never inside ExeAsync; a job that has not finished holds every later one.
TEST_F(SceneLoadersTest, QueueJobsRunOneAtATimeAndAnUnfinishedJobHoldsTheRest) {
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    AsyncQueue::ExeAsync([&log, i] {
      log.push_back("start " + std::to_string(i));
      Velmora::Timer::Delay(0.1f, [&log, i] {
        log.push_back("end " + std::to_string(i));
        AsyncQueue::AsyncComplete();
      });
    });
  }
  EXPECT_TRUE(log.empty());
  ASSERT_TRUE(StepUntil([&] { return log.size() == 6; }, 0.02f));
  EXPECT_EQ(log, (std::vector<std::string>{"start 0", "end 0", "start 1", "end 1", "start 2", "end 2"}));
  EXPECT_FALSE(AsyncQueue::IsExecuting());

  log.clear();
  AsyncQueue::ExeAsync([&] { log.push_back("never finishes"); });
  AsyncQueue::ExeAsync([&] {
    log.push_back("held");
    AsyncQueue::AsyncComplete();
  });
  Engine::World::StepFrames(20, 0.02f);
  EXPECT_EQ(log, std::vector<std::string>{"never finishes"});
  EXPECT_EQ(AsyncQueue::PendingCount(), 1u);
  AsyncQueue::AsyncComplete();
  Engine::World::StepFrames(2, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"never finishes", "held"}));
}

}  // namespace
