/*
 * Runs queued work from the frame loop through one component kept across scene loads. Its Update
 * makes the frame pass, which calls the subscribers, then the posted tasks, then the delayed ones.
 * A startup hook creates the component and a reset hook empties the lists. Subscribing and posting
 * lock and may come from any thread; delayed tasks and the component itself belong to the main
 * thread.
 */
#include "framework/core/OrlithScheduler.h"

#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Orlith {
namespace {

struct Subscriber {
  Scheduler::Token token;
  // Shared, so copying a list copies pointers, and a callable's captured state stays the same
  // across lists.
  std::shared_ptr<std::function<void()>> fn;
};
using SubscriberList = std::vector<Subscriber>;

struct State {
  // Guarded by subscribersLock; any thread swaps in a new list, the frame pass reads a
  // snapshot, so a call sees the list as it stood when it began.
  std::mutex subscribersLock;
  std::shared_ptr<const SubscriberList> subscribers = std::make_shared<SubscriberList>();
  // Raised before use, so the first token is 1. A reset leaves it alone, so a token from before
  // cannot remove a subscriber added afterwards.
  Scheduler::Token lastToken = 0;
  // postTasks: guarded by postLock (recursive: a posted task may post again).
  std::recursive_mutex postLock;
  std::vector<Scheduler::Task> postTasks;
  std::vector<Scheduler::Task> postExecuting;
  // Main thread only.
  std::vector<Scheduler::Task> nextFrameTask;
  std::vector<Scheduler::Task> nextFrameExecuting;
  Engine::Ref<SchedulerComponent> instance;
};

State& TheState() {
  static auto* s = new State();  // posting threads may outlive main
  return *s;
}

// A task that throws is logged and the rest still run. The batch must be a vector nobody appends
// to meanwhile; callers ensure this by swapping the queue out first, so new tasks land in the
// other vector.
void RunBatch(std::vector<Scheduler::Task>& batch) {
  struct Clear {
    std::vector<Scheduler::Task>& b;
    ~Clear() { b.clear(); }
  } clear{batch};
  for (auto& task : batch) {
    try {
      if (task) task();
    } catch (...) {
      Engine::Debug::LogError(Engine::ExceptionText(std::current_exception()));
    }
  }
}

void ResetState() {
  State& s = TheState();
  {
    std::lock_guard lock(s.subscribersLock);
    s.subscribers = std::make_shared<SubscriberList>();
  }
  {
    std::lock_guard lock(s.postLock);
    s.postTasks.clear();
    s.postExecuting.clear();
  }
  s.nextFrameTask.clear();
  s.nextFrameExecuting.clear();
  s.instance.Reset();
}

// The initialiser runs for its side effect, registering both hooks during static initialisation;
// the value itself carries nothing.
const bool g_hooksRegistered = [] {
  Engine::World::AddStartupHook([] { Scheduler::Instance(); });
  Engine::World::AddResetHook(ResetState);
  return true;
}();

}  // namespace

SchedulerComponent* Scheduler::Instance() {
  State& s = TheState();
  // An object being destroyed can still be reachable through the reference, so it is checked too
  // and replaced by a new one.
  if (SchedulerComponent* live = s.instance.Get(); live && !live->gameObject()->IsDestroying()) return live;
  Engine::GameObject* go = Engine::GameObject::Create("Scheduler");
  s.instance = go->AddComponent<SchedulerComponent>();
  Engine::Object::DontDestroyOnLoad(go);
  return s.instance.Get();
}

Scheduler::Token Scheduler::AddFrameEvent(std::function<void()> subscriber) {
  State& s = TheState();
  auto fn = std::make_shared<std::function<void()>>(std::move(subscriber));
  std::lock_guard lock(s.subscribersLock);
  // The published list is never edited in place, because a frame pass may be walking it.
  auto next = std::make_shared<SubscriberList>(*s.subscribers);
  const Token token = ++s.lastToken;
  next->push_back({token, std::move(fn)});
  s.subscribers = std::move(next);
  return token;
}

void Scheduler::RemoveFrameEvent(Token token) {
  State& s = TheState();
  std::lock_guard lock(s.subscribersLock);
  auto next = std::make_shared<SubscriberList>(*s.subscribers);
  // With an unknown token the copy is dropped and the published list stays.
  for (auto it = next->begin(); it != next->end(); ++it)
    if (it->token == token) {
      next->erase(it);
      s.subscribers = std::move(next);
      return;
    }
}

void Scheduler::PostTask(Task task) {
  State& s = TheState();
  std::lock_guard lock(s.postLock);
  s.postTasks.push_back(std::move(task));
}

void Scheduler::Delay(Task task) {
  // Makes sure there is a component whose Update will drain the queue.
  Instance();
  TheState().nextFrameTask.push_back(std::move(task));
}

Engine::Coroutine Scheduler::RunCoroutine(Engine::Routine routine) {
  SchedulerComponent* c = Instance();
  if (!c) return {};
  return Engine::StartCoroutine(c, std::move(routine));
}

void Scheduler::StopRunCoroutine(const Engine::Coroutine& handle) {
  if (!handle || !TheState().instance) return;
  Engine::StopCoroutine(handle);
}

void Scheduler::RunFramePass() {
  State& s = TheState();
  std::shared_ptr<const SubscriberList> subs;
  {
    // Held only to copy the pointer, so a subscriber can add or remove without deadlocking. One
    // removed during the pass may still be called in it.
    std::lock_guard lock(s.subscribersLock);
    subs = s.subscribers;
  }
  for (const auto& sub : *subs) (*sub.fn)();  // unguarded: the frame loop logs an escape
  {
    // The lock stays held while the batch runs: other threads that post wait until it ends, while
    // a running task can post again for the next pass.
    std::lock_guard lock(s.postLock);
    if (!s.postTasks.empty()) {
      s.postTasks.swap(s.postExecuting);
      RunBatch(s.postExecuting);
    }
  }
  // Tasks delayed by a subscriber or a posted task earlier in this pass run here; those delayed by
  // a task in this batch wait for the next pass.
  if (!s.nextFrameTask.empty()) {
    s.nextFrameTask.swap(s.nextFrameExecuting);
    RunBatch(s.nextFrameExecuting);
  }
}

void SchedulerComponent::Awake() { Engine::Object::DontDestroyOnLoad(gameObject()); }
void SchedulerComponent::Update() { Scheduler::RunFramePass(); }

}  // namespace Orlith
