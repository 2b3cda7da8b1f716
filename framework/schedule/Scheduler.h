#pragma once
// The framework's per-frame driver. Each frame, in the engine's update phase:
//   1. the frame event (timers, repeated timers, the asset pump);
//   2. the tasks other threads posted with PostTask, run under the post lock;
//   3. the tasks main-thread code deferred with Delay.
// So a task posted or deferred from a frame-event subscriber runs later in the same
// frame, a task deferred from a posted task runs in step 3 of the same frame, and a
// task posted from a posted task (or deferred from a deferred one) runs next frame.
// A task that throws is logged at Error by the "Scheduler" logger; the rest still run.
// The frame event itself is not guarded: an exception there ends this frame's pass
// (the engine's frame loop logs it) and the pass runs again next frame.
//
// Start is an engine start-up hook (the first World::Step runs it); it makes the hidden
// "Scheduler" object that survives scene loads. World::Reset empties every list, so
// each test starts from a fresh scheduler.
//
// Threads: only PostTask may be called off the main thread; the post list is guarded
// by a recursive mutex that the main thread holds while the batch runs (so a posted
// task may post again, and other posting threads wait for the batch to finish).

#include <cstdint>
#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace Velmora {

class SchedulerComponent;

class Scheduler {
 public:
  using Task = std::function<void()>;

  // Makes the scheduler object when there is none; does nothing otherwise.
  static void Start();
  // The live scheduler component, or null before Start.
  static SchedulerComponent* Instance();

  // Main thread only. Subscribers are called in subscription order with the list as
  // it stood when the call began.
  static Engine::Action<>& FrameEvent();

  // Any thread. Runs on the main thread in the next frame pass, in posting order.
  static void PostTask(Task task);
  // Main thread only. Runs in step 3 of the current pass, or of the next one when the
  // current pass is past that step. Called from another thread it writes an assertion
  // line and posts the task instead.
  static void Delay(Task task);

  // Starts a step-wise routine on the scheduler's component. Before Start there is no
  // component: the call logs an error and returns an empty handle.
  static Engine::Coroutine RunCoroutine(Engine::Routine routine);
  // Stops it; an empty handle or no scheduler does nothing.
  static void StopRunCoroutine(const Engine::Coroutine& handle);

  // Frame-event passes begun so far, and whether one is running now. Timers use these
  // to start ticking only in a pass that began after they were armed.
  static std::uint64_t FrameEventSerial();
  static bool InFrameEvent();

 private:
  friend class SchedulerComponent;
  static void RunFramePass();
};

// The component on the hidden "Scheduler" object; its Update runs the frame pass.
class SchedulerComponent final : public Engine::MonoBehaviour {
 public:
  void Awake() override;
  void Update() override;
};

}  // namespace Velmora
