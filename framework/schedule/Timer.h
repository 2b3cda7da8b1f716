#pragma once
// One-shot and repeating timers driven by the scheduler's frame event (scaled time).
//
// Timer::Delay(seconds, task) arms a pooled timer and returns a handle. The timer's
// first tick is in the first frame pass that begins after Delay, so even a delay of 0
// fires on the next frame event, never inside Delay. It fires once and goes back to
// the pool (last in, first out; nothing is allocated once the pool has warmed up).
// The handle carries the timer's generation: once the timer has fired or been
// disposed, the handle's Dispose is ignored, even after the pool has handed the same
// timer to someone else. Dispose from inside the timer's own task is ignored too; the
// timer goes back to the pool once, when the task returns.
// "Nothing is allocated" holds for tasks whose captures fit a std::function's inline
// buffer (two pointers); a larger capture allocates once, when the task is made.
//
// RepeatedTimer fires every interval until Dispose (at most once per frame, the
// overshoot dropped). Its task runs unguarded: an exception ends this frame's frame
// event there (the engine logs it) and the timer fires again next frame.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace Velmora {

class Timer {
 public:
  using Task = std::function<void()>;

  class Handle {
   public:
    Handle() = default;
    // Cancels the countdown; ignored once the timer has fired, was disposed, or while
    // its task runs.
    void Dispose() const;
    // True while the timer this handle armed is still counting or running its task.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

   private:
    friend class Timer;
    Handle(Timer* t, std::uint32_t generation) : timer_(t), generation_(generation) {}
    Timer* timer_ = nullptr;
    std::uint32_t generation_ = 0;
  };

  // Main thread only; from another thread it writes an assertion line, arms the timer
  // on the main thread in the next frame pass and returns an empty handle.
  static Handle Delay(float delaySeconds, Task task);

  // Timers waiting in the pool, and all timers ever made (for tests and benchmarks).
  static std::size_t FreeCount();
  static std::size_t CreatedCount();

  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

 private:
  Timer() = default;
  void Tick();
  void Dispose();

  float delay_ = 0;
  float remaining_ = 0;
  Task task_;
  bool executing_ = false;
  bool disposed_ = true;
  std::uint32_t generation_ = 0;   // bumped each time the timer goes back to the pool
  std::uint64_t armedInPass_ = 0;  // frame-event pass running when armed; 0 when none
  Timer* nextFree_ = nullptr;

  friend struct TimerPoolAccess;
};

class RepeatedTimer : public std::enable_shared_from_this<RepeatedTimer> {
 public:
  using Task = std::function<void()>;

  // Fires every `interval` seconds of scaled time, the first time after `interval`.
  static std::shared_ptr<RepeatedTimer> Repeat(float interval, Task task);
  // As Repeat, the first firing after `delay`.
  static std::shared_ptr<RepeatedTimer> RepeatTime(float delay, float interval, Task task);

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  // Unscaled timers count the engine's unscaled frame time.
  bool Unscaled() const { return unscaled_; }
  void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
  float Remaining() const { return remaining_; }
  float Interval() const { return interval_; }

  // Stops the timer. Safe to call more than once.
  void Dispose();
  bool IsRunning() const { return subscribed_; }

  RepeatedTimer(const RepeatedTimer&) = delete;
  RepeatedTimer& operator=(const RepeatedTimer&) = delete;

 private:
  struct Key {};

 public:
  RepeatedTimer(Key, float remaining, float interval, Task task)
      : remaining_(remaining), interval_(interval), task_(std::move(task)) {}

 private:
  static std::shared_ptr<RepeatedTimer> Make(float remaining, float interval, Task task);
  void Tick();

  float remaining_;
  float interval_;
  bool unscaled_ = false;
  float speed_ = 1;
  Task task_;
  bool subscribed_ = false;
  unsigned long long token_ = 0;
};

}  // namespace Velmora
