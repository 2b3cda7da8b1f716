#pragma once
// The main-thread queue: code on a foreign thread (the channel SDK's report threads)
// hands a task to the engine's main thread, where the hidden host component runs every
// task, in the order posted, once per frame in its Update.
//
// One recursive lock guards the pending list; PostTask takes it on any thread for the
// append, and the main thread's drain holds it for the whole drain, tasks included. So a
// task may post again from the main thread (that task runs next frame), while a foreign
// thread that posts during a drain waits until the drain has finished: a task must never
// wait for a foreign thread that is itself posting.

#include <functional>

#include "engine/core/Component.h"

namespace Velmora {

class ToMainThread final : public Engine::MonoBehaviour {
 public:
  using Task = std::function<void()>;

  // Any thread. Before the host exists tasks accumulate; an empty task fails when run
  // and is logged like any failing task.
  static void PostTask(Task task);
  // Creates the hidden host object "ToMainThread" when no live one exists. The engine's
  // start-up hook calls it once the first scene has loaded (the component's own Start
  // hook holds the engine's name for it).
  static void StartHost();
  // The live host component, or null.
  static ToMainThread* Instance();
  // Drops the tasks not run yet (a world torn down by tests).
  static void DiscardPending();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Drain();
};

}  // namespace Velmora
