/*
 * Checks the order of a scheduler's frame pass, posting from other threads and coroutines, and two
 * helpers built for waiting work. One helper lets only the newest request for a key apply; the
 * other repeats a batch of items at an interval with a cap per frame. Scheduler work runs when
 * Frame steps the world: subscribers first, then posted tasks, then delayed ones. The fixture
 * resets the world around each test so that frame numbers start over, while the wait queue tests
 * need no world at all.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/schedule/AsyncWaitQueue.h"
#include "framework/schedule/IntervalPerform.h"
#include "framework/schedule/OrlithScheduler.h"

namespace {

using Orlith::Scheduler;

class OrlithTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
  }
  void TearDown() override { Engine::World::Reset(); }
  static void Frame(float dt = 0.1f) { Engine::World::Step(dt); }
};

TEST_F(OrlithTest, SameFrameOrderAsTheFrameworkScheduler) {
  std::vector<std::string> log;
  auto note = [&](const char* s) { log.push_back(std::to_string(Engine::Time::FrameCount()) + ":" + s); };
  // Subscribers are called in each frame, so the flag limits the recording to the first one.
  bool once = false;
  Scheduler::AddFrameEvent([&] {
    if (once) return;
    once = true;
    note("event");
    Scheduler::PostTask([&] {
      note("posted");
      Scheduler::PostTask([&] { note("posted-again"); });
      Scheduler::Delay([&] { note("delayed-from-posted"); });
    });
    Scheduler::Delay([&] { note("delayed"); });
  });
  Frame();
  Frame();
  // Delayed tasks run after the posted batch, so a delay added by a posted task still runs in
  // frame 1. A task posted by a posted task has missed its batch and waits for frame 2.
  EXPECT_EQ(log, (std::vector<std::string>{"1:event", "1:posted", "1:delayed", "1:delayed-from-posted",
                                           "2:posted-again"}));
  ASSERT_NE(Scheduler::Instance(), nullptr);
  EXPECT_EQ(Scheduler::Instance()->gameObject()->Name(), "Scheduler");
  EXPECT_TRUE(Scheduler::Instance()->gameObject()->SurvivesSceneLoads());
}

TEST_F(OrlithTest, TaskErrorsGoToTheEngineLogAndTheBatchGoesOn) {
  int ran = 0;
  Scheduler::PostTask([] { throw std::runtime_error("kit boom"); });
  Scheduler::PostTask([&] { ++ran; });
  Frame();
  // The throwing task was queued first, so this one ran only because the batch went on after the
  // error.
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "kit boom"), 1u);
}

TEST_F(OrlithTest, ThrowingSubscriberIsLoggedByTheFrameLoopAndTheRestWaitsForNextFrame) {
  int throws = 1, later = 0, posted = 0;
  Scheduler::AddFrameEvent([&] {
    // The test is 1 > 0 in the first frame, which throws and leaves 0; in the second it is 0 > 0,
    // so the subscriber returns normally.
    if (throws-- > 0) throw std::runtime_error("kit subscriber boom");
  });
  Scheduler::AddFrameEvent([&] { ++later; });
  Scheduler::PostTask([&] { ++posted; });
  Frame();
  EXPECT_EQ(later + posted, 0);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception, "kit subscriber boom"), 1u);
  Frame();
  // The skipped subscriber and the posted task were put off, not lost, and each has run exactly
  // once.
  EXPECT_EQ(later, 1);
  EXPECT_EQ(posted, 1);
}

TEST_F(OrlithTest, OtherThreadsPostAndSubscribeWhileFramesRun) {
  Frame();  // the start-up hook makes the instance on the main thread
  std::atomic<int> events{0};
  std::atomic<bool> stop{false};
  std::vector<int> got;  // main thread only
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      auto token = Scheduler::AddFrameEvent([&] { events.fetch_add(1); });
      // The tasks are queued from four threads but run inside Frame on the main thread, so got
      // needs no lock.
      for (int i = 0; i < 2000; ++i) Scheduler::PostTask([&got, t] { got.push_back(t); });
      while (!stop.load() && events.load() == 0) std::this_thread::yield();
      // Each thread keeps its subscription until an event has fired or stop is set, and then
      // removes it itself.
      Scheduler::RemoveFrameEvent(token);
    });
  // Four threads post 2000 tasks each, 8000 in all. The limit on frames makes a lost task end in a
  // failed check instead of an endless loop.
  for (int i = 0; i < 10000 && got.size() < 8000; ++i) Frame(0.01f);
  // Releases threads still waiting for an event; without it the joins could block.
  stop = true;
  for (auto& th : threads) th.join();
  Frame(0.01f);
  EXPECT_EQ(got.size(), 8000u);
  const int seen = events.load();
  Frame(0.01f);
  EXPECT_EQ(events.load(), seen);  // every subscriber removed itself
}

TEST_F(OrlithTest, CoroutinesAndTheSharedEndOfFrameWait) {
  std::vector<std::string> log;
  // The log is passed as a parameter, which the coroutine frame copies; a capture would live in
  // the lambda object and be reachable only while that object exists.
  auto routine = [](std::vector<std::string>* l) -> Engine::Routine {
    co_await Scheduler::WaitForEndOfFrame;
    l->push_back("end");
    co_await Engine::NextFrame{};
    l->push_back("next");
  };
  Engine::Coroutine c = Scheduler::RunCoroutine(routine(&log));  // makes the instance on demand
  ASSERT_TRUE(c);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"end"}));
  // The routine is now waiting for the next frame, so stopping it here keeps "next" out of the
  // log.
  Scheduler::StopRunCoroutine(c);
  Frame();
  EXPECT_EQ(log.size(), 1u);
  Scheduler::StopRunCoroutine(Engine::Coroutine{});

  // After the instance is destroyed the next use makes a new one.
  Engine::Object::DestroyImmediate(Scheduler::Instance()->gameObject());
  EXPECT_NE(Scheduler::Instance(), nullptr);
}

TEST(AsyncWaitQueueTest, OnlyTheNewestRequestApplies) {
  Orlith::AsyncWaitQueue q;
  const int a = q.AsyncStart("slot");
  const int b = q.AsyncStart("slot");
  EXPECT_FALSE(q.AsyncComplete("slot", a));  // older: dropped, the key stays
  EXPECT_TRUE(q.IsWaiting("slot"));
  EXPECT_TRUE(q.AsyncComplete("slot", b));
  EXPECT_FALSE(q.IsWaiting("slot"));
  // Completing removed the key, so even the newest number is refused the second time.
  EXPECT_FALSE(q.AsyncComplete("slot", b));
  EXPECT_FALSE(q.AsyncComplete("never", 0));
}

TEST(AsyncWaitQueueTest, NumbersAreNeverReusedAfterAKeyCompletes) {
  // Request r1 is outstanding when the key is completed by a newer one; a later
  // request must not be given r1's number, or r1's stale result would apply.
  Orlith::AsyncWaitQueue q;
  const int r1 = q.AsyncStart("tex");
  const int r2 = q.AsyncStart("tex");
  EXPECT_TRUE(q.AsyncComplete("tex", r2));
  const int r3 = q.AsyncStart("tex");
  EXPECT_NE(r3, r1);
  EXPECT_NE(r3, r2);
  EXPECT_FALSE(q.AsyncComplete("tex", r1));  // the stale one
  EXPECT_TRUE(q.AsyncComplete("tex", r3));   // the newest still applies
  EXPECT_EQ(&Orlith::AsyncWaitQueue::Singleton(), &Orlith::AsyncWaitQueue::Singleton());
}

// Feeds the items one by one and gives up the frame when OnStepPerform returns true. With a cap of
// 2, items 1 and 2 run in the first frame, 3 and 4 in the second, and 5 in the third. The double
// pointer is needed because the factory that creates this routine is passed to the constructor
// before the object's address is known.
Engine::Routine Batch(Orlith::IntervalPerform<int>** self, std::vector<int>* items,
                      std::vector<int>* frames) {
  for (int v : *items) {
    frames->push_back(Engine::Time::FrameCount());
    if ((*self)->OnStepPerform(v)) co_await Engine::NextFrame{};
  }
}

TEST_F(OrlithTest, IntervalPerformCapsItemsPerFramePausesAndStops) {
  std::vector<int> items = {1, 2, 3, 4, 5};
  std::vector<int> frames, done;
  Orlith::IntervalPerform<int>* self = nullptr;
  auto perform = std::make_unique<Orlith::IntervalPerform<int>>(
      1.0f, 2u, [&] { return Batch(&self, &items, &frames); }, [&](int v) { done.push_back(v); });
  self = perform.get();
  Frame(0.25f);  // the driving task waits one frame first
  EXPECT_EQ(frames, (std::vector<int>{1, 1}));
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_EQ(frames, (std::vector<int>{1, 1, 2, 2, 3}));
  EXPECT_EQ(done, items);

  // The interval passes, then the next run.
  perform->Pause();
  // Eight frames of 0.25 make 2 seconds, longer than the 1 second interval, so only the pause can
  // hold back the next run.
  Engine::World::StepFrames(8, 0.25f);
  EXPECT_EQ(done.size(), 5u);
  perform->Resume();
  Frame(0.25f);
  // The run that was due starts in this frame and stops at the cap: 5 + 2 = 7.
  EXPECT_EQ(done.size(), 7u);

  perform->SetInterval(0.5f);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "new wait====0.5"), 1u);
  perform->SetPerformPerFrame(0);  // no cap: a whole run in one frame
  // Three seconds let the half-finished run end and the new settings take over before frames is
  // cleared.
  Engine::World::StepFrames(12, 0.25f);
  frames.clear();
  const size_t before = done.size();
  // These 0.75 seconds exceed the interval of 0.5, so at least one run starts within them.
  Engine::World::StepFrames(3, 0.25f);
  ASSERT_FALSE(frames.empty());
  // All five items carry the same frame number, which shows that a cap of 0 does not split the
  // run.
  EXPECT_EQ(std::count(frames.begin(), frames.end(), frames.front()), 5);
  EXPECT_GT(done.size(), before);

  perform.reset();  // disposing stops the task; nothing refers to the object after
  // Five seconds cover many intervals of 0.5, so a task that was still alive would have run again
  // and used the destroyed object through self.
  Engine::World::StepFrames(20, 0.25f);
}

}  // namespace
