#pragma once
// Step-wise routines as C++20 coroutines, resumed by the frame loop. A routine runs
// at once until its first wait, then resumes when the wait is over:
//
//   Engine::Routine Blink(Light* l) {
//     co_await Engine::WaitForSeconds{0.5f};   // scaled time
//     co_await Engine::NextFrame{};
//     Engine::WaitUntil ready{[&] { return handle.IsDone(); }};
//     co_await ready;                          // see the note below
//     co_await handle;                         // anything with IsDone(), or a shared_ptr to one
//     co_await Fade(l);                        // a nested routine, to its end
//   }
//
// A routine belongs to a component: stopping it, destroying the component or
// deactivating its object ends it (its frame is destroyed, locals run their destructors).
// An exception that escapes a routine ends it and is logged to the engine's error log.
// Awaiting an empty shared_ptr handle is such an exception (std::invalid_argument, "a
// routine awaited a null handle"): loaders answer null when they cannot even begin, and
// a caller that forgot to check must see a failure, not a crash on its next frame.
// Main thread only.
//
// GCC 12 can destroy a temporary with a non-trivial destructor twice when it is the
// operand of co_await (WaitUntil and WaitWhile hold a std::function): name the wait in
// a local first, as above. The trivially destructible waits are safe as temporaries.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"

namespace Engine {

class Component;

struct NextFrame {};
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

template <class H>
concept PollableHandle = requires(H& h) {
  { h.IsDone() } -> std::convertible_to<bool>;
};

class Routine;

namespace detail {
enum class WaitKind { None, NextFrame, ScaledTime, RealTime, EndOfFrame, FixedUpdate, Until, Nested };

struct RoutinePromise;
[[noreturn]] void ThrowNullHandle();
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;
  std::function<bool()> condition;
  RoutineHandle nested;
};

struct Suspend {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

struct RoutinePromise {
  WaitState wait;
  std::exception_ptr error;

  // Routine frames come from per-size free lists, so routines started every frame
  // (delayed triggers, waits) stop costing a heap allocation once warm.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  Suspend await_transform(NextFrame);
  Suspend await_transform(WaitForSeconds w);
  Suspend await_transform(WaitForSecondsRealtime w);
  Suspend await_transform(WaitForEndOfFrame);
  Suspend await_transform(WaitForFixedUpdate);
  Suspend await_transform(WaitUntil w);
  Suspend await_transform(WaitWhile w);
  Suspend await_transform(Routine&& nested);
  template <PollableHandle H>
  Suspend await_transform(H& handle) {
    // The handle must outlive the wait; callers keep it in the routine's frame.
    return await_transform(WaitUntil{[&handle] { return static_cast<bool>(handle.IsDone()); }});
  }
  template <PollableHandle H>
  Suspend await_transform(const std::shared_ptr<H>& handle) {
    if (!handle) ThrowNullHandle();
    return await_transform(WaitUntil{[handle] { return static_cast<bool>(handle->IsDone()); }});
  }
};
}  // namespace detail

// The return type of a step-wise routine. Move-only; owns the coroutine frame until
// it is started.
class Routine {
 public:
  using promise_type = detail::RoutinePromise;
  Routine() = default;
  explicit Routine(detail::RoutineHandle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  bool Valid() const { return static_cast<bool>(h_); }
  detail::RoutineHandle Release() { return std::exchange(h_, {}); }

 private:
  detail::RoutineHandle h_;
};

// The engine's handle to a running routine. Compares as running until it ends.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(unsigned long long id) : id_(id) {}
  unsigned long long Id() const { return id_; }
  bool IsRunning() const;
  bool IsDone() const { return !IsRunning(); }
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const Coroutine& o) const { return id_ == o.id_; }

 private:
  unsigned long long id_ = 0;
};

// Starts `routine` on behalf of `owner` (runs it to its first wait now). An empty
// handle when the owner is null, destroyed or inactive, as the engine refuses then.
Coroutine StartCoroutine(Component* owner, Routine routine);
void StopCoroutine(const Coroutine& handle);
void StopAllCoroutines(const Component* owner);
// Number of routines still running (for tests).
int RunningCoroutineCount();

namespace detail {
// Frame-loop entry points.
void ResumeCoroutines(WaitKind phase);
void StopCoroutinesOfInactive();
void ClearAllCoroutines();
}  // namespace detail

}  // namespace Engine
