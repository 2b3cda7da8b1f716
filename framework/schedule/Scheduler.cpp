#include "framework/schedule/Scheduler.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/logging/LogSystem.h"
#include "framework/schedule/TaskQueue.h"

namespace Velmora {
namespace {

struct State {
  detail::PostedTaskQueue posted;  // any thread adds, the main thread runs (its own lock)
  // Main thread only.
  detail::TaskQueue delayed;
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

void LogTaskError(const std::exception_ptr& error) { Log().LogError(error); }

void ResetState() {
  State& s = TheState();
  s.posted.Clear();
  s.delayed.Clear();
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

void Scheduler::PostTask(Task task) { TheState().posted.Add(std::move(task)); }

void Scheduler::Delay(Task task) {
  if (!Engine::World::IsMainThread()) {
    // The deferred list has no lock; a call from another thread goes through the
    // locked list instead of racing the frame pass.
    Engine::Debug::LogAssertion("Scheduler::Delay called off the main thread; posting the task instead");
    PostTask(std::move(task));
    return;
  }
  TheState().delayed.Add(std::move(task));
}

Engine::Coroutine Scheduler::RunCoroutine(Engine::Routine routine) {
  SchedulerComponent* c = Instance();
  if (!c) {
    // The engine log, not the framework logger: before start-up no appender may exist yet.
    Engine::Debug::LogError(
        "Scheduler::RunCoroutine called before Scheduler::Start: no scheduler to run it on");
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
  s.posted.RunBatch(&LogTaskError);
  s.delayed.RunBatch(&LogTaskError);
}

void SchedulerComponent::Awake() { Engine::Object::DontDestroyOnLoad(gameObject()); }
void SchedulerComponent::Update() { Scheduler::RunFramePass(); }

}  // namespace Velmora
