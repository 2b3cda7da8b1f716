#include "device/channel/ToMainThread.h"

#include <mutex>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Velmora {
namespace {

// `lock` guards `postTasks` (any thread) and is held by the main thread for the whole
// drain; `executing` is touched by the draining main thread only.
struct Queue {
  std::recursive_mutex lock;
  std::vector<ToMainThread::Task> postTasks;
  std::vector<ToMainThread::Task> executing;
};

Queue& TheQueue() {
  static Queue* queue = new Queue();  // lives for the process: foreign threads may post at exit
  return *queue;
}

// Main thread only.
Engine::Ref<ToMainThread> g_instance;

// The engine runs its start-up hooks once the first scene has loaded.
[[maybe_unused]] const bool g_startupHook = [] {
  Engine::World::AddStartupHook(&ToMainThread::StartHost);
  return true;
}();

}  // namespace

void ToMainThread::PostTask(Task task) {
  Queue& q = TheQueue();
  std::lock_guard<std::recursive_mutex> hold(q.lock);
  q.postTasks.push_back(std::move(task));
}

void ToMainThread::StartHost() {
  if (g_instance) return;
  Engine::GameObject* go = Engine::GameObject::Create("ToMainThread");
  ToMainThread* host = go->AddComponent<ToMainThread>();
  Engine::Object::DontDestroyOnLoad(go);
  g_instance = host;
  go->SetHideFlags(Engine::HideFlags::HideAndDontSave);
}

ToMainThread* ToMainThread::Instance() { return g_instance.Get(); }

void ToMainThread::DiscardPending() {
  Queue& q = TheQueue();
  std::lock_guard<std::recursive_mutex> hold(q.lock);
  q.postTasks.clear();
}

void ToMainThread::Awake() {
  Engine::Object::DontDestroyOnLoad(this);
  if (!g_instance) g_instance = this;
}

void ToMainThread::Update() {
  // A second host (made by hand) would run tasks posted during the first one's drain in
  // the same frame; only the registered one drains.
  if (g_instance.Get() != this) return;
  Drain();
}

void ToMainThread::OnDestroy() {
  if (g_instance.Get() == this) g_instance.Reset();
}

void ToMainThread::Drain() {
  Queue& q = TheQueue();
  std::lock_guard<std::recursive_mutex> hold(q.lock);
  if (q.postTasks.empty()) return;
  q.executing.clear();
  q.executing.swap(q.postTasks);
  for (Task& task : q.executing) {
    try {
      task();
    } catch (const std::exception& e) {
      Engine::Debug::LogError(Engine::ExceptionText(e));
    } catch (...) {
      Engine::Debug::LogError(Engine::ExceptionText(std::current_exception()));
    }
  }
  q.executing.clear();
}

}  // namespace Velmora
