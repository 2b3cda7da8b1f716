#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "device/channel/ToMainThread.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Velmora {
namespace {

using Engine::World;

class ToMainThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    ToMainThread::DiscardPending();
    Engine::Console::Clear();
  }
  void TearDown() override { ToMainThread::DiscardPending(); }
  static void Frame() { World::Step(0.02f); }
};

TEST_F(ToMainThreadTest, TasksFromThreeThreadsRunOnTheMainThreadInPostingOrder) {
  Frame();  // the start-up hook creates the host
  constexpr int kPerThread = 50;
  std::atomic<int> turn{0};
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  std::vector<std::thread> posters;
  for (int t = 0; t < 3; ++t) {
    posters.emplace_back([&, t] {
      // Post number n when it is this thread's turn, so the posting order is n = 0, 1, 2, ...
      for (int n = t; n < 3 * kPerThread; n += 3) {
        while (turn.load() != n) std::this_thread::yield();
        ToMainThread::PostTask([&, n] {
          ran.push_back(n);
          threads.push_back(std::this_thread::get_id());
        });
        turn.store(n + 1);
      }
    });
  }
  for (auto& p : posters) p.join();
  EXPECT_TRUE(ran.empty());  // nothing runs outside the frame
  Frame();
  ASSERT_EQ(ran.size(), 3u * kPerThread);
  for (int n = 0; n < 3 * kPerThread; ++n) EXPECT_EQ(ran[n], n);
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ToMainThreadTest, AFailingTaskIsLoggedAndTheRestOfTheBatchRuns) {
  Frame();
  std::vector<std::string> ran;
  ToMainThread::PostTask([&] { ran.push_back("first"); });
  ToMainThread::PostTask([] { throw std::runtime_error("delivery broke"); });
  ToMainThread::PostTask(nullptr);
  ToMainThread::PostTask([&] { ran.push_back("last"); });
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "delivery broke"), 1u);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "bad_function_call"), 1u);
}

TEST_F(ToMainThreadTest, ATaskPostedByATaskRunsOneFrameLater) {
  Frame();
  std::vector<int> frames;
  ToMainThread::PostTask([&] {
    frames.push_back(Engine::Time::FrameCount());
    ToMainThread::PostTask([&] { frames.push_back(Engine::Time::FrameCount()); });
  });
  Frame();
  ASSERT_EQ(frames.size(), 1u);
  Frame();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(ToMainThreadTest, TasksWaitForAHostAndTheHostIsHiddenAndPersistent) {
  bool ran = false;
  ToMainThread::PostTask([&] { ran = true; });
  EXPECT_EQ(ToMainThread::Instance(), nullptr);
  Frame();  // the start-up hook creates the host; the task runs in that first frame
  EXPECT_TRUE(ran);
  ToMainThread* host = ToMainThread::Instance();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->gameObject()->Name(), "ToMainThread");
  // Hidden in the hierarchy, saved neither in the editor nor in builds, not editable,
  // and never unloaded with unreferenced assets.
  EXPECT_EQ(host->gameObject()->hideFlags(),
            Engine::HideFlags::HideInHierarchy | Engine::HideFlags::DontSaveInEditor |
                Engine::HideFlags::DontSaveInBuild | Engine::HideFlags::NotEditable |
                Engine::HideFlags::DontUnloadUnusedAsset);
  EXPECT_TRUE(host->gameObject()->SurvivesSceneLoads());
  ToMainThread::StartHost();  // a second start-up call makes no second host
  EXPECT_EQ(ToMainThread::Instance(), host);

  // Once the engine has destroyed the host, tasks accumulate until a new one exists.
  Engine::Object::DestroyImmediate(host->gameObject());
  EXPECT_EQ(ToMainThread::Instance(), nullptr);
  ran = false;
  ToMainThread::PostTask([&] { ran = true; });
  Frame();
  Frame();
  EXPECT_FALSE(ran);
  ToMainThread::StartHost();
  Frame();
  EXPECT_TRUE(ran);
}

TEST_F(ToMainThreadTest, AForeignPostDuringTheDrainReturnsOnlyAfterTheDrain) {
  Frame();
  std::atomic<bool> posted{false};
  bool postedWhileDraining = true;
  std::thread foreign;
  ToMainThread::PostTask([&] {
    foreign = std::thread([&] {
      ToMainThread::PostTask([] {});
      posted.store(true);
    });
    // Give the foreign thread every chance to get through; it must not.
    for (int i = 0; i < 50 && !posted.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    postedWhileDraining = posted.load();
  });
  Frame();
  foreign.join();
  EXPECT_FALSE(postedWhileDraining);
  EXPECT_TRUE(posted.load());
}

}  // namespace
}  // namespace Velmora
