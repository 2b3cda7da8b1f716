/*
 * Pins down the order in which one frame runs subscribers, posted tasks and delayed tasks, and
 * where work added during that pass ends up. The tests queue work that writes into local
 * variables, call Frame to run it and then compare. They also cover errors in tasks and
 * subscribers, start-up, scene loads and coroutines. The threaded tests check that posting loses
 * nothing, keeps each thread's order and waits while a batch is running. The shared fixture has
 * already started the scheduler when a test begins.
 */
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/framework/schedule/SchedulerFixture.h"

namespace {

using Velmora::Scheduler;
using velmora_test::SchedulerTest;

struct Trace {
  std::vector<std::string> events;
  // Puts the frame number in front, so "2:x" means that x happened in the second frame after the
  // reset.
  void Add(const std::string& what) {
    events.push_back(std::to_string(Engine::Time::FrameCount()) + ":" + what);
  }
};

TEST_F(SchedulerTest, FramePassOrderAndWhereNestedTasksLand) {
  Trace t;
  bool once = false;
  Scheduler::FrameEvent().Add([&] {
    // The subscriber is called again in the second frame and must not queue everything twice.
    if (once) return;
    once = true;
    t.Add("event");
    Scheduler::PostTask([&] {
      t.Add("posted-from-event");
      Scheduler::PostTask([&] { t.Add("posted-from-posted"); });
      Scheduler::Delay([&] {
        t.Add("delayed-from-posted");
        Scheduler::Delay([&] { t.Add("delayed-from-delayed"); });
      });
    });
    Scheduler::Delay([&] { t.Add("delayed-from-event"); });
  });
  Frame();
  Frame();
  // Work added to a list that runs later in the same pass still runs in that frame, as a delay
  // from a posted task does. Work added to the list being run waits for the next frame, as a post
  // from a posted task or a delay from a delayed one does.
  const std::vector<std::string> expected = {"1:event",
                                             "1:posted-from-event",
                                             "1:delayed-from-event",
                                             "1:delayed-from-posted",
                                             "2:posted-from-posted",
                                             "2:delayed-from-delayed"};
  EXPECT_EQ(t.events, expected);
}

TEST_F(SchedulerTest, ThrowingTaskIsLoggedOnceAndTheBatchGoesOn) {
  std::vector<int> ran;
  Scheduler::PostTask([&] { ran.push_back(1); });
  Scheduler::PostTask([] { throw std::runtime_error("posted boom"); });
  Scheduler::PostTask([&] { ran.push_back(3); });
  Scheduler::Delay([] { throw std::runtime_error("delayed boom"); });
  Scheduler::Delay([&] { ran.push_back(4); });
  Frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
  // Two tasks threw and two records exist, so each error was logged once and nothing else was.
  ASSERT_EQ(capture->items.size(), 2u);
  for (const auto& item : capture->items) {
    EXPECT_EQ(item.ModuleName, "Scheduler");
    EXPECT_EQ(item.Severity, Velmora::LogSeverity::Error);
  }
  EXPECT_NE(capture->items[0].Message.find("posted boom"), std::string::npos);
  // The message must name the exception's type as well as its text.
  EXPECT_NE(capture->items[0].Message.find("runtime_error"), std::string::npos);
  EXPECT_NE(capture->items[1].Message.find("delayed boom"), std::string::npos);
}

TEST_F(SchedulerTest, ThrowingFrameEventSubscriberDefersTheRestOfThePassToNextFrame) {
  int later = 0, posted = 0, throws = 1;
  Scheduler::FrameEvent().Add([&] {
    // Throws in the first frame only, because the counter goes from 1 to 0 there.
    if (throws-- > 0) throw std::runtime_error("subscriber boom");
  });
  Scheduler::FrameEvent().Add([&] { ++later; });
  Scheduler::PostTask([&] { ++posted; });
  Frame();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(posted, 0);
  // An error in a subscriber reaches the engine's console as an exception, while errors in tasks
  // go to the framework's log.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception, "subscriber boom"), 1u);
  Frame();
  EXPECT_EQ(later, 1);
  EXPECT_EQ(posted, 1);
}

TEST_F(SchedulerTest, StartIsAStartupHookAndTheObjectSurvivesSceneLoads) {
  // Removes the scheduler that the fixture started, so the one found after the next frame can only
  // come from the start-up hook.
  Engine::World::Reset();
  EXPECT_EQ(Scheduler::Instance(), nullptr);
  Frame();
  Velmora::SchedulerComponent* s = Scheduler::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->Name(), "Scheduler");
  EXPECT_TRUE(s->gameObject()->SurvivesSceneLoads());
  Scheduler::Start();  // a second start keeps the one scheduler
  EXPECT_EQ(Scheduler::Instance(), s);

  Engine::SceneManager::RegisterSceneSource("Next", [](Engine::Scene&, std::string&) { return true; });
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Next"));
  Frame();
  // The same pointer shows that the scene load did not replace the scheduler, and the task below
  // shows that it still runs its queue.
  EXPECT_EQ(Scheduler::Instance(), s);
  int ran = 0;
  Scheduler::PostTask([&] { ++ran; });
  Frame();
  EXPECT_EQ(ran, 1);
}

// Counts before it waits, so n is 1 as soon as the routine starts and rises by one with each
// resumed frame. The loop has no end, so the routine runs until it is stopped.
Engine::Routine CountFrames(int* n) {
  for (;;) {
    ++*n;
    co_await Engine::NextFrame{};
  }
}

TEST_F(SchedulerTest, CoroutinesRunOnTheSchedulerAndNeedStart) {
  int n = 0;
  Engine::Coroutine c = Scheduler::RunCoroutine(CountFrames(&n));
  ASSERT_TRUE(c);
  // No frame has passed yet: the first part of the routine runs inside RunCoroutine.
  EXPECT_EQ(n, 1);
  Frame();
  EXPECT_EQ(n, 2);
  Scheduler::StopRunCoroutine(c);
  Frame();
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(c.IsRunning());
  Scheduler::StopRunCoroutine(Engine::Coroutine{});  // no handle: nothing happens

  Engine::World::Reset();  // no scheduler until the next frame's start-up hook
  int m = 0;
  // Without a scheduler the returned handle is empty, and m staying at 0 shows that the body did
  // not begin.
  EXPECT_FALSE(Scheduler::RunCoroutine(CountFrames(&m)));
  EXPECT_EQ(m, 0);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "before Scheduler::Start"), 1u);
  // The handle dates from before the reset and no scheduler exists now; the call must still be
  // accepted.
  Scheduler::StopRunCoroutine(c);
}

TEST_F(SchedulerTest, EightPostingThreadsLoseNothingAndKeepTheirOrder) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 10000;
  std::vector<std::vector<int>> seen(kThreads);  // main thread only
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop changes t while the threads run.
    threads.emplace_back([t, &seen, &done] {
      for (int i = 0; i < kPerThread; ++i)
        Scheduler::PostTask([t, i, &seen] { seen[static_cast<size_t>(t)].push_back(i); });
      // Raised after the thread's last post, so once the count reaches 8 all tasks have been
      // queued.
      done.fetch_add(1);
    });
  }
  // The main thread keeps stepping frames while the threads post, as the game would.
  while (done.load() < kThreads) Frame(0.016f);
  for (auto& th : threads) th.join();
  // Runs the tasks that were posted after the last frame of the loop had taken its batch.
  Frame(0.016f);
  for (int t = 0; t < kThreads; ++t) {
    const auto& s = seen[static_cast<size_t>(t)];
    ASSERT_EQ(s.size(), static_cast<size_t>(kPerThread)) << "thread " << t;
    // Each thread's numbers must arrive as 0 to 9999 in order; how the threads interleave is left
    // open.
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(s[static_cast<size_t>(i)], i) << "thread " << t;
  }
}

TEST_F(SchedulerTest, DelayFromAnotherThreadIsPostedInstead) {
  int ran = 0;
  // The thread has ended before the frame runs, so the task can only run from the queue and on the
  // main thread.
  std::thread([&] { Scheduler::Delay([&] { ++ran; }); }).join();
  // The misuse is reported, but the task is kept and runs with the posted ones in the next frame.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Assert, "off the main thread"), 1u);
  Frame();
  EXPECT_EQ(ran, 1);
}

TEST_F(SchedulerTest, PostingThreadWaitsForTheRunningBatchAndLandsNextFrame) {
  std::atomic<bool> inBatch{false}, posted{false};
  int lateRanInFrame = -1;
  std::thread poster;
  // A batch holds the queue's lock while its tasks run, so a thread started from inside a task
  // blocks in PostTask until the batch ends.
  Scheduler::PostTask([&] {
    inBatch = true;
    poster = std::thread([&] {
      Scheduler::PostTask([&] { lateRanInFrame = Engine::Time::FrameCount(); });
      posted = true;
    });
    // The poster cannot get the lock while this batch runs.
    for (int i = 0; i < 200 && !posted; ++i) std::this_thread::yield();
    // Joining the thread here would deadlock, since it waits for the lock held by this batch; the
    // join therefore comes after the frame.
    EXPECT_FALSE(posted.load());
  });
  Frame();
  poster.join();
  // The post has gone through by now, but too late for the first batch, so the task is queued and
  // has not run.
  EXPECT_EQ(lateRanInFrame, -1);
  Frame();
  EXPECT_EQ(lateRanInFrame, 2);
}

}  // namespace
