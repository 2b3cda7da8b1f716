#include "framework/schedule/Timer.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/schedule/Scheduler.h"

namespace Velmora {

// The pool of one-shot timers. Main thread only.
struct TimerPoolAccess {
  static Timer*& FreeHead() {
    static Timer* head = nullptr;
    return head;
  }
  static std::vector<Timer*>& All() {
    static auto* all = new std::vector<Timer*>();  // timers are never freed
    return *all;
  }
  static std::size_t& FreeCount() {
    static std::size_t n = 0;
    return n;
  }
  static Timer* Make() { return new Timer(); }
  // A world reset sends every timer back to the pool; old handles go stale.
  static void Reset() {
    for (Timer* t : All()) {
      t->executing_ = false;
      t->Dispose();
    }
  }
};

namespace {
const bool g_resetRegistered = [] {
  Engine::World::AddResetHook(&TimerPoolAccess::Reset);
  return true;
}();
}  // namespace

void Timer::Handle::Dispose() const {
  if (timer_ && timer_->generation_ == generation_) timer_->Dispose();
}

bool Timer::Handle::IsActive() const {
  return timer_ && timer_->generation_ == generation_ && !timer_->disposed_;
}

Timer::Handle Timer::Delay(float delaySeconds, Task task) {
  if (!Engine::World::IsMainThread()) {
    // The pool and the frame event are main-thread only: arm it there instead. The
    // caller gets an empty handle, as it could not have used one safely anyway.
    Engine::Debug::LogAssertion("Timer::Delay called off the main thread; arming it on the main thread");
    Scheduler::PostTask(
        [delaySeconds, task = std::move(task)]() mutable { Delay(delaySeconds, std::move(task)); });
    return {};
  }
  Timer*& head = TimerPoolAccess::FreeHead();
  Timer* t = head;
  if (t) {
    head = t->nextFree_;
    t->nextFree_ = nullptr;
    --TimerPoolAccess::FreeCount();
  } else {
    t = TimerPoolAccess::Make();
    TimerPoolAccess::All().push_back(t);
  }
  t->disposed_ = false;
  t->executing_ = false;
  t->delay_ = delaySeconds;
  t->remaining_ = delaySeconds;
  t->task_ = std::move(task);
  t->armedInPass_ = Scheduler::InFrameEvent() ? Scheduler::FrameEventSerial() : 0;
  Scheduler::FrameEvent().Add(t, &Timer::Tick);
  return Handle(t, t->generation_);
}

void Timer::Tick() {
  // A stale subscription of this frame (disposed, or re-armed by a later Delay in the
  // same pass) must not count the new countdown early.
  if (disposed_ || (armedInPass_ != 0 && armedInPass_ == Scheduler::FrameEventSerial())) return;
  remaining_ -= Engine::Time::DeltaTime();
  if (remaining_ > 0) return;
  if (task_) {
    executing_ = true;
    try {
      task_();
    } catch (...) {
      Engine::Debug::LogError("Timer::Exe task:" + Engine::ExceptionText(std::current_exception()));
    }
    executing_ = false;
  }
  Dispose();
}

void Timer::Dispose() {
  if (executing_ || disposed_) return;
  disposed_ = true;
  ++generation_;
  Scheduler::FrameEvent().Remove(this, &Timer::Tick);
  task_ = nullptr;
  nextFree_ = TimerPoolAccess::FreeHead();
  TimerPoolAccess::FreeHead() = this;
  ++TimerPoolAccess::FreeCount();
}

std::size_t Timer::FreeCount() { return TimerPoolAccess::FreeCount(); }
std::size_t Timer::CreatedCount() { return TimerPoolAccess::All().size(); }

std::shared_ptr<RepeatedTimer> RepeatedTimer::Make(float remaining, float interval, Task task) {
  auto t = std::make_shared<RepeatedTimer>(Key{}, remaining, interval, std::move(task));
  // The subscription owns the timer, so it runs until Dispose even when the caller
  // drops its pointer, and a tick reached after Dispose in the same pass is still safe.
  t->token_ = Scheduler::FrameEvent().Add([self = t] { self->Tick(); });
  t->subscribed_ = true;
  return t;
}

std::shared_ptr<RepeatedTimer> RepeatedTimer::Repeat(float interval, Task task) {
  return Make(interval, interval, std::move(task));
}

std::shared_ptr<RepeatedTimer> RepeatedTimer::RepeatTime(float delay, float interval, Task task) {
  return Make(delay, interval, std::move(task));
}

void RepeatedTimer::Dispose() {
  if (!subscribed_) return;
  subscribed_ = false;
  Scheduler::FrameEvent().Remove(token_);
}

void RepeatedTimer::Tick() {
  const float dt = unscaled_ ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
  remaining_ -= dt * speed_;
  if (remaining_ <= 0) {
    if (task_) task_();
    remaining_ = interval_;
  }
}

}  // namespace Velmora
