#include "framework/core/Scheduler.h"

#include <mutex>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/logging/LogSystem.h"

namespace Velmora {
namespace {

struct State {
  // postTasks: guarded by postLock; any thread appends, the main thread drains.
  std::recursive_mutex postLock;
  std::vector<Scheduler::Task> postTasks;
  std::vector<Scheduler::Task> postExecuting;  // main thread, under postLock
  // Main thread only.
  std::vector<Scheduler::Task> delayTasks;
  std::vector<Scheduler::Task> delayExecuting;
  Engine::Action<> frameEvent;
  Engine::Ref<SchedulerComponent> instance;
  std::uint64_t frameSerial = 0;
  bool inFrameEvent = false;
};

State& TheState() {
  static auto* s = new State();  // lives for the process: posting threads may outlive main
  return *s;
}

Logger& Log() {
  static Logger& logger = LogSystem::GetLogger("Scheduler");
  return logger;
}

// Runs a batch, each task inside its own handler, and leaves the batch empty (also when
// the logging itself throws).
void RunBatch(std::vector<Scheduler::Task>& batch) {
  struct Clear {
    std::vector<Scheduler::Task>& b;
    ~Clear() { b.clear(); }
  } clear{batch};
  for (auto& task : batch) {
    try {
      if (task) task();
    } catch (...) {
      Log().LogError(std::current_exception());
    }
  }
}

void ResetState() {
  State& s = TheState();
  {
    std::lock_guard lock(s.postLock);
    s.postTasks.clear();
    s.postExecuting.clear();
  }
  s.delayTasks.clear();
  s.delayExecuting.clear();
  s.frameEvent.Clear();
  s.instance.Reset();
  s.inFrameEvent = false;
}

const bool g_hooksRegistered = [] {
  Engine::World::AddStartupHook([] { Scheduler::Start(); });
  Engine::World::AddResetHook(ResetState);
  return true;
}();

}  // namespace

void Scheduler::Start() {
  State& s = TheState();
  if (s.instance) return;
  Engine::GameObject* go = Engine::GameObject::Create("Scheduler");
  s.instance = go->AddComponent<SchedulerComponent>();
  Engine::Object::DontDestroyOnLoad(go);
}

SchedulerComponent* Scheduler::Instance() { return TheState().instance.Get(); }

Engine::Action<>& Scheduler::FrameEvent() { return TheState().frameEvent; }

void Scheduler::PostTask(Task task) {
  State& s = TheState();
  std::lock_guard lock(s.postLock);
  s.postTasks.push_back(std::move(task));
}

void Scheduler::Delay(Task task) {
  if (!Engine::World::IsMainThread()) {
    // The deferred list has no lock; a call from another thread goes through the
    // locked list instead of racing the frame pass.
    Engine::Debug::LogAssertion("Scheduler::Delay called off the main thread; posting the task instead");
    PostTask(std::move(task));
    return;
  }
  TheState().delayTasks.push_back(std::move(task));
}

Engine::Coroutine Scheduler::RunCoroutine(Engine::Routine routine) {
  SchedulerComponent* c = Instance();
  if (!c) {
    // The engine log, not the framework logger: before start-up no appender may exist yet.
    Engine::Debug::LogError("Scheduler::RunCoroutine called before Scheduler::Start: no scheduler to run it on");
    return {};
  }
  return Engine::StartCoroutine(c, std::move(routine));
}

void Scheduler::StopRunCoroutine(const Engine::Coroutine& handle) {
  if (!handle || !Instance()) return;
  Engine::StopCoroutine(handle);
}

std::uint64_t Scheduler::FrameEventSerial() { return TheState().frameSerial; }
bool Scheduler::InFrameEvent() { return TheState().inFrameEvent; }

void Scheduler::RunFramePass() {
  State& s = TheState();
  {
    ++s.frameSerial;
    s.inFrameEvent = true;
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{s.inFrameEvent};
    s.frameEvent.Invoke();
  }
  {
    std::lock_guard lock(s.postLock);
    if (!s.postTasks.empty()) {
      // Swapping keeps both buffers' capacity, so a steady stream allocates nothing.
      s.postTasks.swap(s.postExecuting);
      RunBatch(s.postExecuting);
    }
  }
  if (!s.delayTasks.empty()) {
    s.delayTasks.swap(s.delayExecuting);
    RunBatch(s.delayExecuting);
  }
}

void SchedulerComponent::Awake() { Engine::Object::DontDestroyOnLoad(gameObject()); }
void SchedulerComponent::Update() { Scheduler::RunFramePass(); }

}  // namespace Velmora
