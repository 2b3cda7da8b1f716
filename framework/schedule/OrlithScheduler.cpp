/*
 * Runs queued work once per frame: the component's Update calls RunFramePass, which goes through
 * the frame subscribers, then the posted tasks, then the deferred ones. All of it shares one
 * process-wide State. Adding or removing a subscriber copies the list, changes the copy and
 * publishes it under the lock. A world reset empties the lists and drops the component reference,
 * so the next Instance call makes a new component.
 */
#include "framework/schedule/OrlithScheduler.h"

#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/schedule/TaskQueue.h"

namespace Orlith {
namespace {

struct Subscriber {
  Scheduler::Token token;
  // Shared, so copying the list copies pointers rather than callables, and a snapshot keeps a
  // removed subscriber alive until its pass ends.
  std::shared_ptr<std::function<void()>> fn;
};
using SubscriberList = std::vector<Subscriber>;

struct State {
  // Guarded by subscribersLock; any thread swaps in a new list, the frame pass reads a
  // snapshot, so a call sees the list as it stood when it began.
  std::mutex subscribersLock;
  std::shared_ptr<const SubscriberList> subscribers = std::make_shared<SubscriberList>();
  Scheduler::Token lastToken = 0;
  Velmora::detail::PostedTaskQueue posted;  // any thread adds, the main thread runs (its own lock)
  // Main thread only.
  Velmora::detail::TaskQueue nextFrame;
  Engine::Ref<SchedulerComponent> instance;
};

State& TheState() {
  static auto* s = new State();  // posting threads may outlive main
  return *s;
}

void LogTaskError(const std::exception_ptr& error) { Engine::Debug::LogError(Engine::ExceptionText(error)); }

void ResetState() {
  State& s = TheState();
  {
    std::lock_guard lock(s.subscribersLock);
    // lastToken is kept: if 1 and 2 were handed out before the reset, the next is 3, so a late
    // RemoveFrameEvent(1) cannot hit a new subscriber.
    s.subscribers = std::make_shared<SubscriberList>();
  }
  s.posted.Clear();
  s.nextFrame.Clear();
  s.instance.Reset();
}

const bool g_hooksRegistered = [] {
  Engine::World::AddStartupHook([] { Scheduler::Instance(); });
  Engine::World::AddResetHook(ResetState);
  return true;
}();

}  // namespace

SchedulerComponent* Scheduler::Instance() {
  State& s = TheState();
  // A component whose object is already being destroyed counts as none, so a replacement is made.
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
  auto next = std::make_shared<SubscriberList>(*s.subscribers);
  const Token token = ++s.lastToken;
  next->push_back({token, std::move(fn)});
  s.subscribers = std::move(next);
  return token;
}

void Scheduler::RemoveFrameEvent(Token token) {
  State& s = TheState();
  std::lock_guard lock(s.subscribersLock);
  // An unknown token leaves the published list as it was; the copy is simply dropped.
  auto next = std::make_shared<SubscriberList>(*s.subscribers);
  for (auto it = next->begin(); it != next->end(); ++it)
    if (it->token == token) {
      next->erase(it);
      s.subscribers = std::move(next);
      return;
    }
}

void Scheduler::PostTask(Task task) { TheState().posted.Add(std::move(task)); }

void Scheduler::Delay(Task task) {
  // Makes sure a component exists whose Update will drain the list; PostTask cannot do this, since
  // Instance is main-thread only.
  Instance();
  TheState().nextFrame.Add(std::move(task));
}

Engine::Coroutine Scheduler::RunCoroutine(Engine::Routine routine) {
  SchedulerComponent* c = Instance();
  if (!c) return {};
  return Engine::StartCoroutine(c, std::move(routine));
}

void Scheduler::StopRunCoroutine(const Engine::Coroutine& handle) {
  // Reads the reference directly, because Instance() would create a scheduler just to stop
  // something.
  if (!handle || !TheState().instance) return;
  Engine::StopCoroutine(handle);
}

void Scheduler::RunFramePass() {
  State& s = TheState();
  std::shared_ptr<const SubscriberList> subs;
  {
    std::lock_guard lock(s.subscribersLock);
    // The lock is released before the calls, so subscribers may add or remove entries; such
    // changes show from the next pass.
    subs = s.subscribers;
  }
  for (const auto& sub : *subs) (*sub.fn)();  // unguarded: the frame loop logs an escape
  s.posted.RunBatch(&LogTaskError);
  s.nextFrame.RunBatch(&LogTaskError);
}

void SchedulerComponent::Awake() { Engine::Object::DontDestroyOnLoad(gameObject()); }
void SchedulerComponent::Update() { Scheduler::RunFramePass(); }

}  // namespace Orlith
