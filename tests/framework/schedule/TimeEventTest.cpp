/*
 * Steps a simulated world by hand to pin down when TimeEvent hands its timed entries to a listener
 * and when WaitJob runs its completion. The first fixture leaves its object inactive, so a test
 * chooses the moment the clock starts by enabling it. The second resets the world and starts the
 * scheduler before a job is made, so that World::Step can drive a waiting job.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/schedule/Scheduler.h"
#include "framework/schedule/TimeEvent.h"
#include "framework/schedule/WaitJob.h"

namespace {

using Game::TimeEvent;

class TimeEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    go = Engine::GameObject::Create("fx");
    go->SetActive(false);
    te = go->AddComponent<TimeEvent>();
    te->timeEventDatas = {{"start", 0.0f, false}, {"hit", 1.0f, false}, {"end", 2.0f, false}};
  }
  void Listen() {
    // The number recorded is the entry's own time in tenths of a second, not the time played:
    // after a single 2.5 s step the last entry still reads end@20.
    te->SetTimeEvent(
        [this](const std::string& k, float t) { fired.push_back(k + "@" + std::to_string(int(t * 10))); });
  }
  Engine::GameObject* go = nullptr;
  TimeEvent* te = nullptr;
  std::vector<std::string> fired;
};

TEST_F(TimeEventTest, FiresEachEntryOnceThenDropsTheListener) {
  Listen();
  go->SetActive(true);
  Engine::World::Step(0.1f);
  EXPECT_EQ(fired, std::vector<std::string>{"start@0"});
  // One entry is still pending at 1.9, so the listener must be kept. The next step reaches 2.0,
  // fires that entry and lets the listener go.
  Engine::World::StepFrames(18, 0.1f);  // game time 1.9 since enabling
  EXPECT_EQ(fired.size(), 2u);
  EXPECT_TRUE(te->HasListener());
  Engine::World::Step(0.1f);
  EXPECT_EQ(fired.back(), "end@20");
  EXPECT_FALSE(te->HasListener());
  EXPECT_TRUE(te->HasEvent("end"));
  EXPECT_FALSE(te->HasEvent("End"));
}

TEST_F(TimeEventTest, DueEntriesFireLastToFirstAndAllReachALateListener) {
  go->SetActive(true);
  Engine::World::Step(2.5f);  // every entry due, nobody listens: marked silently
  Listen();
  Engine::World::Step(0.1f);
  EXPECT_TRUE(fired.empty());

  // Re-armed by the next enabling; a listener set while they are due gets them all,
  // the last listed first.
  go->SetActive(false);
  go->SetActive(true);
  fired.clear();
  Listen();
  Engine::World::Step(2.5f);
  EXPECT_EQ(fired, (std::vector<std::string>{"end@20", "hit@10", "start@0"}));
  EXPECT_GT(te->PlayedTime(), 2.0f);
  go->SetActive(false);
  EXPECT_EQ(te->PlayedTime(), 0.0f);
}

TEST_F(TimeEventTest, ListenerThatRemovesItselfStopsTheRest) {
  go->SetActive(true);
  te->SetTimeEvent([this](const std::string& k, float) {
    fired.push_back(k);
    // Recording comes first because this call replaces the very lambda that is running; nothing
    // after it uses the captures.
    te->SetTimeEvent(nullptr);
  });
  Engine::World::Step(2.5f);
  EXPECT_EQ(fired, std::vector<std::string>{"end"});
}

class WaitJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Velmora::Scheduler::Start();
  }
};

TEST_F(WaitJobTest, RunsTheCompletionOnceOnTheFrameAfterTheLastRemove) {
  Game::WaitJob job("test");
  int done = 0;
  job.OnDone.Add([&] { ++done; });
  EXPECT_EQ(job.Add(), 0);
  EXPECT_EQ(job.Add(), 1);
  job.Remove(0);
  // Handle 1 is still out, so the job has to wait. Giving it back between two steps does not run
  // the completion on the spot; the next step does.
  job.Start();
  Engine::World::Step(0.1f);
  EXPECT_FALSE(job.Done());
  job.Remove(1);
  job.Remove(7);  // unknown: ignored
  EXPECT_EQ(done, 0);
  Engine::World::Step(0.1f);
  EXPECT_EQ(done, 1);
  Engine::World::StepFrames(3, 0.1f);
  EXPECT_EQ(done, 1);
}

TEST_F(WaitJobTest, StartWithNothingAddedCompletesAtOnce) {
  Game::WaitJob job;
  int done = 0;
  job.OnDone.Add([&] { ++done; });
  // No handle is outstanding, so the completion runs inside Start, without a frame.
  job.Start();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(job.Done());
}

TEST_F(WaitJobTest, ClearDuringAWaitDropsTheCompletionAndRestartsHandles) {
  Game::WaitJob job;
  int done = 0;
  job.OnDone.Add([&] { ++done; });
  job.Add();
  job.Start();
  Engine::World::Step(0.1f);
  job.Clear();
  Engine::World::StepFrames(3, 0.1f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(job.Add(), 0);
  EXPECT_FALSE(job.Done());
}

}  // namespace
