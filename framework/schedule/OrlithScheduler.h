#pragma once
// The rendering kit's own main-thread scheduler, with the same frame order as
// Velmora::Scheduler (frame event, posted tasks under the lock, deferred tasks), made
// on first use on the main thread, and also by an engine start-up hook so that tasks
// posted from other threads are drained even before main-thread code touches it.
// Differences: task errors go to the engine's error log, and frame-event subscription
// may come from any thread (copy-on-write list swapped atomically).
//
// Threads: PostTask and AddFrameEvent/RemoveFrameEvent from any thread (the post list
// is guarded by a recursive mutex held while the batch runs; the subscriber list is an
// atomic shared pointer). Everything else is main-thread only.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace Orlith {

class SchedulerComponent;

class Scheduler {
 public:
  using Task = std::function<void()>;
  using Token = unsigned long long;

  // The live instance, made on demand (main thread only).
  static SchedulerComponent* Instance();

  // Step-wise routines yield this to wait for the end of the frame.
  static inline const Engine::WaitForEndOfFrame WaitForEndOfFrame{};

  static Token AddFrameEvent(std::function<void()> subscriber);
  static void RemoveFrameEvent(Token token);

  static void PostTask(Task task);
  static void Delay(Task task);

  static Engine::Coroutine RunCoroutine(Engine::Routine routine);
  static void StopRunCoroutine(const Engine::Coroutine& handle);

 private:
  friend class SchedulerComponent;
  static void RunFramePass();
};

class SchedulerComponent final : public Engine::MonoBehaviour {
 public:
  void Awake() override;
  void Update() override;
};

}  // namespace Orlith
