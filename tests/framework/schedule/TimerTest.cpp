/*
 * Checks one-shot Timer and RepeatedTimer against hand-driven frames. Timers come from a pool that
 * hands the same object to one owner after another, so many tests compare FreeCount before and
 * after to show that a timer goes back exactly once, and that a handle from an earlier owner has
 * no hold on the next. The rest fix the frame on which a task runs, which clock it counts, and how
 * far an exception from a task spreads: a Timer contains it, a RepeatedTimer lets it reach the
 * frame loop.
 */
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "framework/schedule/Timer.h"
#include "tests/framework/schedule/SchedulerFixture.h"

namespace {

using Velmora::RepeatedTimer;
using Velmora::Scheduler;
using Velmora::Timer;
using velmora_test::SchedulerTest;

using TimerTest = SchedulerTest;

TEST_F(TimerTest, ZeroDelayFiresOnTheNextFrameEventOnlyOnce) {
  int fired = 0;
  Timer::Handle h = Timer::Delay(0, [&] { ++fired; });
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(h.IsActive());
  Frame();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(h.IsActive());
  Frame();
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, CountsScaledTime) {
  int fired = 0;
  Timer::Delay(1.0f, [&] { ++fired; });
  // At half scale each 1 s frame adds 0.5 s of game time, so the 1 s delay needs two frames.
  Engine::Time::SetTimeScale(0.5f);
  Frame(1.0f);  // half a second of game time
  EXPECT_EQ(fired, 0);
  Frame(1.0f);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, TimerArmedInsideATimerTaskFirstTicksNextFrame) {
  std::vector<int> frames;
  Timer::Delay(0, [&] {
    frames.push_back(Engine::Time::FrameCount());
    // Armed while the frame's timers are being run, this one must wait for the next frame even
    // with a zero delay; otherwise both entries would carry the same frame number.
    Timer::Delay(0, [&] { frames.push_back(Engine::Time::FrameCount()); });
  });
  Frame();
  Frame();
  EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

TEST_F(TimerTest, SelfDisposeInsideTaskIsIgnoredAndTheTimerReturnsOnce) {
  const size_t freeBefore = Timer::FreeCount();
  // The task needs its own handle, which exists only once Delay has returned. The shared holder is
  // captured by value now and filled by the assignment, before a frame can run the task.
  auto self = std::make_shared<Timer::Handle>();
  bool finished = false;
  *self = Timer::Delay(0.1f, [&, self] {
    self->Dispose();  // ignored while executing
    finished = true;
  });
  Frame();
  EXPECT_TRUE(finished);
  const size_t freeAfter = Timer::FreeCount();
  // The pool may hold timers from earlier tests. If it was empty, one timer is made and returned,
  // giving 1; if it held 3, one is taken and put back, giving 3 again.
  EXPECT_EQ(freeAfter, freeBefore == 0 ? 1u : freeBefore);
  self->Dispose();  // stale: ignored
  EXPECT_EQ(Timer::FreeCount(), freeAfter);

  // Were the timer in the pool twice, these two would share it and one task would be lost.
  int a = 0, b = 0;
  Timer::Delay(0, [&] { ++a; });
  Timer::Delay(0, [&] { ++b; });
  Frame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST_F(TimerTest, StaleHandleCannotCancelTheNextOwnersTimer) {
  int first = 0, second = 0;
  Timer::Handle old = Timer::Delay(0, [&] { ++first; });
  Frame();
  ASSERT_EQ(first, 1);
  // An unchanged count after the next Delay proves that the timer was reused, so old and mine
  // refer to the same object and differ only in which use of it they belong to.
  const size_t made = Timer::CreatedCount();
  Timer::Handle mine = Timer::Delay(0.3f, [&] { ++second; });
  EXPECT_EQ(Timer::CreatedCount(), made);  // last in, first out: the same timer again
  old.Dispose();
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(mine.IsActive());
  Engine::World::StepFrames(5, 0.1f);
  EXPECT_EQ(second, 1);
}

TEST_F(TimerTest, DisposeWhileCountingCancelsAndNoTaskTimerJustReturns) {
  int fired = 0;
  Timer::Handle h = Timer::Delay(0.2f, [&] { ++fired; });
  // Taken while the timer is out of the pool, so a cancel must raise it by exactly one and a
  // second Dispose must leave it there.
  const size_t freeCounting = Timer::FreeCount();
  h.Dispose();
  EXPECT_EQ(Timer::FreeCount(), freeCounting + 1);
  h.Dispose();
  EXPECT_EQ(Timer::FreeCount(), freeCounting + 1);
  Engine::World::StepFrames(5, 0.1f);
  EXPECT_EQ(fired, 0);

  // A timer without a task still takes one from the pool and counts down; at the end it simply
  // goes back.
  Timer::Handle empty = Timer::Delay(0.1f, nullptr);
  EXPECT_EQ(Timer::FreeCount(), freeCounting);
  Frame();
  EXPECT_EQ(Timer::FreeCount(), freeCounting + 1);
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TimerTest, DisposedBeforeReachedAndReArmedInTheSamePassWaitsForNextFrame) {
  // The subscriber runs before the timer's tick in the pass; the timer it disposes is
  // handed straight back out by the pool, while its old entry is still to be reached.
  int fired = 0;
  Timer::Handle victim;
  bool armed = false;
  Scheduler::FrameEvent().Add([&] {
    // Without this guard the subscriber would arm another timer on each later frame.
    if (armed) return;
    armed = true;
    victim.Dispose();
    Timer::Delay(0, [&] { ++fired; });
  });
  // Ten seconds is far beyond the two frames run here, so the victim can end only by being
  // disposed.
  victim = Timer::Delay(10.0f, [] {});
  Frame();
  EXPECT_EQ(fired, 0);
  Frame();
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ThrowingTaskIsLoggedAndTheTimerStillReturns) {
  const size_t freeBefore = Timer::FreeCount();
  Timer::Handle h = Timer::Delay(0, [] { throw std::runtime_error("timer boom"); });
  int next = 0;
  // Subscribed after the timer, so it shows that the rest of the pass still runs once the task has
  // thrown.
  Scheduler::FrameEvent().Add([&] { ++next; });
  Frame();
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Timer::Exe task:"), 1u);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "timer boom"), 1u);
  EXPECT_EQ(next, 1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(Timer::FreeCount(), freeBefore == 0 ? 1u : freeBefore);
}

TEST_F(TimerTest, DelayFromAnotherThreadIsArmedOnTheMainThread) {
  int fired = 0;
  Timer::Handle h;
  // The join comes before h is read, so the two threads never touch it at the same time. The
  // caller gets an inactive handle, although the task itself will still run later.
  std::thread([&] { h = Timer::Delay(0, [&] { ++fired; }); }).join();
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Assert, "off the main thread"), 1u);
  Frame();  // the posted arming runs after this frame's frame event
  EXPECT_EQ(fired, 0);
  Frame();
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, RepeatTimeFirstAfterDelayThenEveryIntervalAndSpeedHalvesIt) {
  std::vector<int> frames;
  // With 0.25 s frames the 2 s delay ends on frame 8, then 0.5 s is two frames: 10 and 12. At
  // speed 2 each frame counts as 0.5 s, so it fires on 13, 14 and 15.
  auto t = RepeatedTimer::RepeatTime(2.0f, 0.5f, [&] { frames.push_back(Engine::Time::FrameCount()); });
  Engine::World::StepFrames(12, 0.25f);  // 3 s
  EXPECT_EQ(frames, (std::vector<int>{8, 10, 12}));
  frames.clear();
  t->SetSpeed(2);
  Engine::World::StepFrames(3, 0.25f);
  EXPECT_EQ(frames, (std::vector<int>{13, 14, 15}));
  frames.clear();
  t->SetSpeed(1);
  Frame(2.0f);  // longer than the interval: one firing, the overshoot dropped
  EXPECT_EQ(frames, (std::vector<int>{16}));
  // A full interval is left, not one shortened by the 1.5 s overshoot.
  EXPECT_FLOAT_EQ(t->Remaining(), 0.5f);
}

TEST_F(TimerTest, RepeatedTimerScaledUnscaledAndDispose) {
  int scaled = 0, unscaled = 0;
  auto a = RepeatedTimer::Repeat(0.5f, [&] { ++scaled; });
  auto b = RepeatedTimer::Repeat(0.5f, [&] { ++unscaled; });
  b->SetUnscaled(true);
  Engine::Time::SetTimeScale(0);
  // Two 0.25 s frames make one interval of real time but none of game time, so only the unscaled
  // timer fires. The four frames after it add two more firings, giving 3.
  Engine::World::StepFrames(2, 0.25f);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  a->Dispose();
  a->Dispose();
  EXPECT_FALSE(a->IsRunning());
  Engine::Time::SetTimeScale(1);
  Engine::World::StepFrames(4, 0.25f);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 3);
}

TEST_F(TimerTest, RepeatedTimerRunsWithoutCallerReferenceUntilDisposed) {
  int fired = 0;
  std::weak_ptr<RepeatedTimer> weak;
  {
    auto t = RepeatedTimer::Repeat(0.1f, [&] { ++fired; });
    // The weak reference does not keep the timer alive, so its firings in the loop show that
    // something other than the caller owns it, and its expiry shows that Dispose ends that
    // ownership.
    weak = t;
  }
  Engine::World::StepFrames(3, 0.1f);
  EXPECT_EQ(fired, 3);
  weak.lock()->Dispose();
  Frame();
  EXPECT_EQ(fired, 3);
  EXPECT_TRUE(weak.expired());
}

TEST_F(TimerTest, ThrowingRepeatedTaskIsCaughtByTheFrameLoopAndFiresAgainNextFrame) {
  int calls = 0, later = 0, posted = 0;
  auto t = RepeatedTimer::Repeat(0.1f, [&] {
    if (++calls == 1) throw std::runtime_error("repeat boom");
  });
  Scheduler::FrameEvent().Add([&] { ++later; });
  Scheduler::PostTask([&] { ++posted; });
  Frame(0.1f);
  EXPECT_EQ(calls, 1);
  // Unlike a one-shot timer's failure, this one cuts the frame short: the later subscriber and the
  // posted task are both skipped. The posted task is not lost, though; it runs on the next frame.
  EXPECT_EQ(later, 0);
  EXPECT_EQ(posted, 0);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception, "repeat boom"), 1u);
  Frame(0.01f);  // remaining was not reset, so it fires again at once
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(posted, 1);
  t->Dispose();
}

}  // namespace
