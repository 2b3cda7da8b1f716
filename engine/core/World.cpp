/*
 * Runs the engine frame by frame and owns the scene objects, the scenes and the queues between
 * them. Hooks and game code mostly ask for work rather than do it: starts, destroys and scene
 * loads go into lists, and Step drains each list at a fixed point of the frame. Components sit in
 * an update list by slot, and a removed one leaves a hole until Step closes the gaps at the
 * frame's end. Time and WallClock live here too, because Step moves the one and Reset clears both.
 * SceneManager is a thin front that edits the world's scene lists and load queue.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

// RunPhase takes these as a plain int, since the header that declares it does not see this enum.
enum Phase { kFixed, kUpdate, kLate };

// Taken when the program's globals are initialised. A steady clock is used, so changing the system
// time cannot move real time backwards.
const auto g_processStart = std::chrono::steady_clock::now();

}  // namespace

// The acquire load pairs with the release store in SetRealtimeSinceStartup: a thread that sees the
// flag set also sees the seconds stored before it.
double Time::RealtimeSinceStartup() {
  if (realtimeSet_.load(std::memory_order_acquire)) return realtime_.load(std::memory_order_relaxed);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}

// The value goes in before the flag. In the other order another thread could see the flag and read
// a stale time.
void Time::SetRealtimeSinceStartup(double seconds) {
  realtime_.store(seconds, std::memory_order_relaxed);
  realtimeSet_.store(true, std::memory_order_release);
}

// Drops a real time or wall clock set by hand, so both follow the system again, and puts back a
// time scale of 1 and fixed steps of 0.02 s.
void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = fixedTime_ = levelLoadTime_ = 0;
  realtimeSet_.store(false, std::memory_order_release);
  WallClock::Release();
  timeScale_ = 1;
  fixedDeltaTime_ = 0.02f;
  frameCount_ = 0;
  inFixed_ = false;
}

LocalDateTime WallClock::Now() {
  if (set_) return now_;
  const auto now = std::chrono::system_clock::now();
  const std::time_t tt = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&tt, &tm);
  // Only the part below a whole second is kept: 5123456 ms since the epoch gives 456.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // The C library counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2 and
  // leaves as 2024 and 3.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,          tm.tm_hour,
          tm.tm_min,         tm.tm_sec,     static_cast<int>(ms)};
}

// Freezes the clock: Now returns this same value until Release, and stepping frames does not
// advance it.
void WallClock::Set(const LocalDateTime& now) {
  now_ = now;
  set_ = true;
}

// For callers that care only about the time of day; the date is pinned to 1 January 2000.
void WallClock::SetTimeOfDay(int hour, int minute, int second, int millisecond) {
  Set(LocalDateTime{2000, 1, 1, hour, minute, second, millisecond});
}

void WallClock::Release() { set_ = false; }

// Works on its own members and must not call Get, whose static is still being built at this point.
// Scene handles start at 1 because 0 in a SceneLoad means "look it up by name".
World::World() : mainThread_(std::this_thread::get_id()) {
  Application::HookConsole();
  auto s = std::make_unique<Scene>();
  s->name_ = "Untitled";
  s->handle_ = nextSceneHandle_++;
  s->loaded_ = true;
  activeScene_ = s.get();
  scenes_.push_back(std::move(s));
}

// The first caller's thread becomes the main thread, until a Reset on another thread replaces it.
// The world is never deleted, so no teardown runs at process exit.
World& World::Get() {
  static World* world = new World();  // lives for the process; Reset empties it
  return *world;
}

bool World::IsMainThread() { return std::this_thread::get_id() == Get().mainThread_.load(); }

// Objects get neither OnDisable nor OnDestroy here. Every component and object has its life ended
// before the map frees them, and the update list of raw pointers is emptied right after. The reset
// and start-up hooks, the render pass and the canvas update are left in place.
void World::Clear() {
  detail::ClearAllCoroutines();
  ComponentIndex::ClearAll();
  // Tear down every object without running hooks that could create new ones.
  for (auto& [id, go] : objects_) {
    for (auto& c : go->components_) c->EndLife();
    go->EndLife();
  }
  objects_.clear();
  updates_.clear();
  starts_.clear();
  destroys_.clear();
  sceneLoads_.clear();
  scenes_.clear();
  unloadedScenes_.clear();
  asyncLoadFrames_.clear();
  asyncLoadFailures_.clear();
  syncLoadErrors_.clear();
  sceneSources_.clear();
  sceneLoaded_.Clear();
  sceneUnloaded_.Clear();
  beforeRender_.Clear();
  fixedHooks_.Clear();
  persistentScene_ = nullptr;
  activeScene_ = nullptr;
}

// Order matters: the old world is emptied first, then the new scene, clock and random state are
// set up, and the reset hooks come last so they see the finished world. The calling thread becomes
// the main thread.
void World::Reset() {
  World& w = Get();
  w.Clear();
  w.mainThread_.store(std::this_thread::get_id());
  auto s = std::make_unique<Scene>();
  s->name_ = "Untitled";
  // Handles keep counting across resets, so one remembered from the old world cannot match a new
  // scene.
  s->handle_ = w.nextSceneHandle_++;
  s->loaded_ = true;
  w.activeScene_ = s.get();
  w.scenes_.push_back(std::move(s));
  w.fixedAccumulator_ = 0;
  // Start-up hooks stay registered, so clearing the flag makes them run again in the fresh world.
  w.startupRan_ = false;
  Time::Reset();
  Random::InitState(0);
  Application::Reset();
  for (auto& h : w.resetHooks_) CallGuarded(h);
}

void World::AddResetHook(std::function<void()> hook) { Get().resetHooks_.push_back(std::move(hook)); }

Action<>& World::BeforeRender() { return Get().beforeRender_; }
void World::SetRenderPass(std::function<void()> pass) { Get().renderPass_ = std::move(pass); }
void World::SetCanvasUpdate(std::function<void()> pass) { Get().canvasUpdate_ = std::move(pass); }
Action<>& World::FixedStepHooks() { return Get().fixedHooks_; }

void World::AddStartupHook(std::function<void()> hook) { Get().startupHooks_.push_back(std::move(hook)); }

void World::RunStartupHooks() {
  World& w = Get();
  if (w.startupRan_) return;
  // Set before the hooks run, so a hook that calls Step or this method does not start them a
  // second time.
  w.startupRan_ = true;
  for (auto& h : w.startupHooks_) CallGuarded(h);
}

// Includes objects marked for destruction, which stay in the map until DestroyImmediate erases
// them.
int World::LiveObjectCount() { return static_cast<int>(Get().objects_.size()); }

void World::ForEachGameObject(const std::function<void(GameObject*)>& fn) {
  // Collect first: the callback may create or destroy objects.
  std::vector<GameObject*> all;
  all.reserve(Get().objects_.size());
  for (auto& [id, go] : Get().objects_) all.push_back(go.get());
  // A hash map has no dependable order; sorting by instance ID makes the visiting order
  // repeatable.
  std::sort(all.begin(), all.end(),
            [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  for (GameObject* go : all)
    if (go->IsAlive()) fn(go);
}

// The map owns the object and the returned pointer is only borrowed. A null scene means the active
// one, which during a scene load is the scene being filled. The new object starts as a root of its
// scene.
GameObject* World::NewGameObject(std::string name, Scene* scene) {
  if (!scene) scene = activeScene_;
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->transform_->SetName(go->Name());
  go->scene_ = scene;
  objects_.emplace(go->GetInstanceID(), std::move(owned));
  SceneRootAdd(scene, go);
  return go;
}

// Made on first use, and again after a Reset. The persistent_ flag is what keeps it out of
// single-mode loads, unloads, scene counts, lookups by name and the choice of active scene.
Scene* World::PersistentScene() {
  if (!persistentScene_) {
    auto s = std::make_unique<Scene>();
    s->name_ = "DontDestroyOnLoad";
    s->handle_ = nextSceneHandle_++;
    s->loaded_ = true;
    s->persistent_ = true;
    persistentScene_ = s.get();
    scenes_.push_back(std::move(s));
  }
  return persistentScene_;
}

// Adding a root twice leaves one entry, and a null scene is ignored.
void World::SceneRootAdd(Scene* scene, GameObject* go) {
  if (scene && std::find(scene->roots_.begin(), scene->roots_.end(), go) == scene->roots_.end())
    scene->roots_.push_back(go);
}

void World::SceneRootRemove(Scene* scene, GameObject* go) {
  if (!scene) return;
  scene->roots_.erase(std::remove(scene->roots_.begin(), scene->roots_.end(), go), scene->roots_.end());
}

// updateSlot_ is the component's index in updates_, or -1 when it is not listed. It lets removal
// go straight to the entry and makes a second registration a no-op.
void World::RegisterForUpdates(Component* c) {
  if (c->updateSlot_ >= 0) return;
  c->updateSlot_ = static_cast<int>(updates_.size());
  updates_.push_back(c);
}

void World::UnregisterFromUpdates(Component* c) {
  if (c->updateSlot_ < 0) return;
  // The entry is blanked, not erased: RunPhase may be walking the list, and erasing would shift
  // the slots the other components remember.
  updates_[static_cast<size_t>(c->updateSlot_)] = nullptr;
  c->updateSlot_ = -1;
  updatesDirty_ = true;
}

// The two flags ensure a component waits in the queue at most once and is not queued again after
// its Start.
void World::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  starts_.emplace_back(c);
}

void World::RunStarts() {
  // Start may create components that need Start too: they run in this loop.
  for (size_t i = 0; i < starts_.size(); ++i) {
    // The queue holds Refs, so a component destroyed while waiting reads as null here and is
    // skipped.
    Component* c = starts_[i].Get();
    if (!c) continue;
    // Cleared before the active check, so a component that is inactive now leaves the queue but
    // can be queued again later.
    c->startQueued_ = false;
    if (c->started_ || !c->IsActiveAndEnabled()) continue;
    // Set before the call, so a Start that throws is not retried.
    c->started_ = true;
    CallGuarded([&] { c->Start(); });
  }
  starts_.clear();
}

void World::RunPhase(int phase) {
  // The length is fixed up front, so components registered during the phase wait for a later one.
  // One created in Update falls within the LateUpdate pass but is skipped there because started_
  // is still false; it first runs after the next RunStarts.
  const size_t n = updates_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updates_[i];
    if (!c || !c->started_ || !c->enableDelivered_ || c->IsDestroying()) continue;
    CallGuarded([&] {
      if (phase == kFixed)
        c->FixedUpdate();
      else if (phase == kUpdate)
        c->Update();
      else
        c->LateUpdate();
    });
  }
}

// With dt 0.1 and a time scale of 0.5, deltaTime_ is 0.05 while unscaled time moves by 0.1. A real
// time set by hand also moves by the unscaled 0.1.
void World::Step(float dt) {
  World& w = Get();
  if (!w.startupRan_) RunStartupHooks();
  if (dt < 0) dt = 0;
  Time::frameCount_++;
  Time::unscaledDeltaTime_ = dt;
  Time::deltaTime_ = dt * Time::timeScale_;
  Time::unscaledTime_ += dt;
  Time::time_ += Time::deltaTime_;
  if (Time::realtimeSet_.load(std::memory_order_acquire))
    Time::realtime_.store(Time::realtime_.load(std::memory_order_relaxed) + dt, std::memory_order_relaxed);
  // The device's answers and the log lines of other threads, due at the frame's start.
  Application::DeliverPending();

  // Fixed steps; bounded so a long frame cannot spiral.
  w.fixedAccumulator_ += Time::deltaTime_;
  int steps = 0;
  // With steps of 0.02, a frame of 0.05 runs two and carries 0.01 over; another 0.05 makes 0.06
  // and runs three. The small tolerance counts a sum that rounding left just short of 0.02 as a
  // full step.
  while (w.fixedAccumulator_ + 1e-6f >= Time::fixedDeltaTime_ && steps < 50) {
    w.fixedAccumulator_ -= Time::fixedDeltaTime_;
    ++steps;
    Time::inFixed_ = true;
    // Repeated for each fixed step, so a component made in one FixedUpdate is started before the
    // next.
    w.RunStarts();
    w.RunPhase(kFixed);
    CallGuarded([&] { w.fixedHooks_.Invoke(); });
    detail::ResumeCoroutines(detail::WaitKind::FixedUpdate);
    // Advanced after the step's work, so FixedUpdate and the hooks see the time at which the step
    // began.
    Time::fixedTime_ += Time::fixedDeltaTime_;
    Time::inFixed_ = false;
  }
  // At the cap the backlog is dropped instead of carried over: a 3 s frame at 0.02 runs 50 steps,
  // worth 1 s, and forgets the other 2 s.
  if (steps == 50) w.fixedAccumulator_ = 0;

  w.RunStarts();
  w.RunPhase(kUpdate);
  detail::ResumeCoroutines(detail::WaitKind::NextFrame);
  w.RunPhase(kLate);
  CallGuarded([&] { w.beforeRender_.Invoke(); });
  if (w.canvasUpdate_) CallGuarded([&] { w.canvasUpdate_(); });
  if (w.renderPass_) CallGuarded([&] { w.renderPass_(); });
  detail::ResumeCoroutines(detail::WaitKind::EndOfFrame);
  w.ProcessDestroys();
  // Comes after the frame's last RunStarts, so objects made by a scene load get their Start in the
  // next frame.
  w.ProcessSceneLoads();

  // Closes the holes left by UnregisterFromUpdates, now that no phase is walking the list. Order
  // is kept and slots are rewritten: A, null, C becomes A in slot 0 and C in slot 1.
  if (w.updatesDirty_) {
    size_t out = 0;
    for (size_t i = 0; i < w.updates_.size(); ++i) {
      Component* c = w.updates_[i];
      if (!c) continue;
      c->updateSlot_ = static_cast<int>(out);
      w.updates_[out++] = c;
    }
    w.updates_.resize(out);
    w.updatesDirty_ = false;
  }
}

void World::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

// dt must be above zero, or unscaled time never reaches the end. Whole frames are run, so 0.1 s in
// steps of 0.03 takes four frames and ends near 0.12. The tolerance avoids an extra frame when the
// sum lands a hair short.
void World::StepSeconds(float seconds, float dt) {
  const float end = Time::UnscaledTime() + seconds - 1e-6f;
  while (Time::UnscaledTime() < end) Step(dt);
}

// Without a delay the object is marked at once and freed at the frame's end. With a delay it stays
// unmarked and keeps running until due, so it may be queued more than once; whichever entry falls
// due first destroys it.
void World::QueueDestroy(Object* obj, float delay) {
  if (IsNull(obj) || obj->IsDestroying()) return;
  if (auto* t = dynamic_cast<Transform*>(obj)) {
    Debug::LogError("Destroying the transform component is not permitted: destroy the GameObject instead.");
    (void)t;
    return;
  }
  if (delay <= 0) {
    obj->MarkDestroying();
    if (auto* c = dynamic_cast<Component*>(obj)) {
      // A component marked for destruction stops receiving updates at once.
      if (c->enableDelivered_) {
        // Cleared before the hook, so DestroyImmediate does not deliver OnDisable a second time.
        c->enableDelivered_ = false;
        CallGuarded([&] { c->OnDisable(); });
      }
    }
  }
  destroys_.push_back({Ref<Object>(obj), Time::TimeSinceStartup() + (delay > 0 ? delay : 0)});
}

void World::ProcessDestroys() {
  if (destroys_.empty()) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (auto& d : destroys_) {
    if (!d.obj) continue;
    if (d.at <= Time::TimeSinceStartup() + 1e-6f)
      due.push_back(std::move(d));
    else
      later.push_back(std::move(d));
  }
  // The list is replaced before anything is destroyed. Destroys queued by OnDisable or OnDestroy
  // therefore land in the new list and wait for the next frame.
  destroys_ = std::move(later);
  for (auto& d : due)
    if (Object* o = d.obj.Get()) DestroyImmediate(o);
}

// A component goes alone; a GameObject takes its whole subtree. In both cases OnDisable comes
// before OnDestroy, and coroutines and update slots are released before the memory is freed.
void World::DestroyImmediate(Object* obj) {
  if (IsNull(obj)) return;
  obj->MarkDestroying();
  if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      Debug::LogError("Destroying the transform component is not permitted: destroy the GameObject instead.");
      return;
    }
    GameObject* go = c->gameObject();
    if (c->enableDelivered_) {
      c->enableDelivered_ = false;
      CallGuarded([&] { c->OnDisable(); });
    }
    // OnDestroy is paired with waking: a component that never woke does not get it.
    if (c->awoken_) CallGuarded([&] { c->OnDestroy(); });
    StopAllCoroutines(c);
    UnregisterFromUpdates(c);
    c->EndLife();
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
    return;
  }
  auto* go = dynamic_cast<GameObject*>(obj);
  if (!go) {
    obj->EndLife();
    return;
  }
  // Collect the tree, parents first.
  std::vector<GameObject*> tree{go};
  // The list grows while it is walked, hence the index. For A with children B and C, and D under
  // B, the order is A, B, C, D.
  for (size_t i = 0; i < tree.size(); ++i)
    for (Transform* child : tree[i]->transform()->Children()) tree.push_back(child->gameObject());
  // The whole tree is marked before the first hook, so a hook on one node already finds the others
  // being destroyed.
  for (GameObject* node : tree) node->MarkDestroying();
  // Every node gets its OnDisable calls before any node gets OnDestroy.
  for (GameObject* node : tree) {
    for (auto& c : node->components_) {
      if (c->enableDelivered_ && c.get() != node->transform_) {
        c->enableDelivered_ = false;
        CallGuarded([&] { c->OnDisable(); });
      }
    }
  }
  for (GameObject* node : tree) {
    // Walked by index because an OnDestroy hook may change the component list.
    for (size_t i = 0; i < node->components_.size(); ++i) {
      Component* c = node->components_[i].get();
      if (c->awoken_ && c != node->transform_) CallGuarded([&] { c->OnDestroy(); });
    }
  }
  Transform* parent = go->transform()->Parent();
  // Only the top of the tree is detached; the nodes below keep their links and go with it.
  if (parent) {
    go->transform()->Unlink();
    for (const auto& c : parent->gameObject()->Components())
      if (!c->IsDestroying() && c->WasAwoken()) CallGuarded([&] { c->OnTransformChildrenChanged(); });
  } else {
    SceneRootRemove(go->GetScene(), go);
  }
  // Lives are ended across the whole tree first and memory is freed in the last loop, so no node
  // is freed while others are still being shut down.
  for (GameObject* node : tree) {
    for (auto& c : node->components_) {
      StopAllCoroutines(c.get());
      UnregisterFromUpdates(c.get());
      c->EndLife();
    }
    node->EndLife();
  }
  for (GameObject* node : tree) objects_.erase(node->GetInstanceID());
}

// ---------------------------------------------------------------------------------
// Scenes

void World::ProcessSceneLoads() {
  if (sceneLoads_.empty()) return;
  std::vector<SceneLoad> keep;
  std::vector<SceneLoad> run;
  for (auto& l : sceneLoads_) {
    const bool async = l.op != nullptr;
    int frames = 1;
    if (async && !l.unload)
      if (auto f = asyncLoadFrames_.find(l.name); f != asyncLoadFrames_.end()) frames = f->second;
    // An async load asked for in frame 10 with the default of 1 runs in frame 11, and with 3 in
    // frame 13. A synchronous load runs at the end of the frame that asked for it. An operation
    // without allowActivation_ is kept however long that takes.
    if (async && (l.op->startFrame_ + frames > Time::FrameCount() || !l.op->allowActivation_)) {
      if (!l.op->allowActivation_) l.op->activationHeld_ = true;
      keep.push_back(std::move(l));
    } else {
      run.push_back(std::move(l));
    }
  }
  // Requests made by callbacks during the loop below go into this new list and wait for the next
  // frame.
  sceneLoads_ = std::move(keep);
  for (auto& l : run) {
    std::string error;
    // A preset failure applies only to async loads. No scene is created, and the operation
    // finishes carrying the error text.
    auto failure = l.op && !l.unload ? asyncLoadFailures_.find(l.name) : asyncLoadFailures_.end();
    if (failure != asyncLoadFailures_.end()) {
      error = failure->second;
    } else if (l.unload) {
      Scene* s = nullptr;
      for (auto& sc : scenes_)
        if (!sc->persistent_ && (l.handle ? sc->handle_ == l.handle : sc->name_ == l.name)) {
          s = sc.get();
          break;
        }
      if (s) {
        // Walks a copy, since DestroyImmediate removes each root from the scene's own list.
        for (GameObject* root : std::vector<GameObject*>(s->roots_)) DestroyImmediate(root);
        s->loaded_ = false;
        CallGuarded([&] { sceneUnloaded_.Invoke(s); });
        if (activeScene_ == s) activeScene_ = nullptr;
        RetireScene(s);
        // Runs after the scene is retired, so it cannot be chosen again. If no ordinary scene is
        // left, the active scene stays null.
        if (!activeScene_)
          for (auto& sc : scenes_)
            if (!sc->persistent_) {
              activeScene_ = sc.get();
              break;
            }
      } else {
        error = "Scene to unload is invalid";
      }
    } else {
      // Looked up again because the source may have been unregistered since the request was
      // queued.
      auto src = sceneSources_.find(l.name);
      if (src == sceneSources_.end()) {
        error = "Scene '" + l.name +
                "' couldn't be loaded because it has not been added to the build settings or the AssetBundle "
                "has not been loaded.";
        Debug::LogError(error);
      } else {
        if (l.mode == LoadSceneMode::Single) {
          // The old scenes are listed first because unload callbacks may add to scenes_. Each is
          // emptied and announced before any is retired.
          std::vector<Scene*> old;
          for (auto& sc : scenes_)
            if (!sc->persistent_) old.push_back(sc.get());
          for (Scene* s : old) {
            for (GameObject* root : std::vector<GameObject*>(s->roots_)) DestroyImmediate(root);
            s->loaded_ = false;
            CallGuarded([&] { sceneUnloaded_.Invoke(s); });
          }
          for (Scene* s : old) RetireScene(s);
          activeScene_ = nullptr;
        }
        auto s = std::make_unique<Scene>();
        s->name_ = l.name;
        s->handle_ = nextSceneHandle_++;
        Scene* scene = s.get();
        scenes_.push_back(std::move(s));
        if (!activeScene_) activeScene_ = scene;
        // Additively loading B while A is active makes B active only while its source runs, then A
        // again. If there was no active scene, B stays active.
        Scene* previousActive = activeScene_;
        activeScene_ = scene;  // objects the source creates land in the new scene
        // Starts as false so that a source which throws counts as failed.
        bool ok = false;
        CallGuarded([&] { ok = src->second(*scene, error); });
        activeScene_ = (l.mode == LoadSceneMode::Single) ? scene : previousActive;
        // A failed source does not undo the load: the scene stays listed, is marked as loaded and
        // is still announced.
        if (!ok) {
          if (error.empty()) error = "Scene '" + l.name + "' failed to load";
          Debug::LogError(error);
        }
        scene->loaded_ = true;
        if (l.mode == LoadSceneMode::Single) Time::levelLoadTime_ = Time::time_;
        CallGuarded([&] { sceneLoaded_.Invoke(scene, l.mode); });
      }
    }
    // Synchronous loads have no operation to carry the error, so it is kept by name for
    // LastLoadError.
    if (!l.op && !l.unload && !error.empty()) syncLoadErrors_[l.name] = error;
    if (l.op) {
      l.op->error_ = error;
      l.op->done_ = true;
      l.op->progress_ = 1;
      // Result fields are filled in before the handlers run, and the entry in run keeps the
      // operation alive during the call.
      AsyncOperation* op = l.op.get();
      CallGuarded([&] { op->completed.Invoke(op); });
    }
  }
}

// The record is moved, not freed, so a Scene pointer still held elsewhere can be read and shows
// loaded_ as false.
void World::RetireScene(Scene* scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& p) { return p.get() == scene; });
  if (it == scenes_.end()) return;
  scene->roots_.clear();
  unloadedScenes_.push_back(std::move(*it));
  scenes_.erase(it);
}

void SceneManager::RegisterSceneSource(const std::string& name, SceneSource source) {
  World::Get().sceneSources_[name] = std::move(source);
}
void SceneManager::UnregisterSceneSource(const std::string& name) { World::Get().sceneSources_.erase(name); }
bool SceneManager::HasSceneSource(std::string_view name) {
  return World::Get().sceneSources_.count(std::string(name)) > 0;
}

// True means queued, not loaded. The old error for this name is cleared here, so LastLoadError
// speaks of the latest request.
bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!HasSceneSource(name)) {
    Debug::LogError("Scene '" + name +
                    "' couldn't be loaded because it has not been added to the build settings or the "
                    "AssetBundle has not been loaded.");
    return false;
  }
  World::Get().syncLoadErrors_.erase(name);
  World::Get().sceneLoads_.push_back({name, mode, nullptr, false});
  return true;
}

// Empty also while the load is still queued, so ask after the frame that runs it.
std::string SceneManager::LastLoadError(const std::string& name) {
  const auto& errors = World::Get().syncLoadErrors_;
  const auto it = errors.find(name);
  return it == errors.end() ? std::string() : it->second;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!HasSceneSource(name)) {
    Debug::LogError("Scene '" + name +
                    "' couldn't be loaded because it has not been added to the build settings or the "
                    "AssetBundle has not been loaded.");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->startFrame_ = Time::FrameCount();
  World::Get().sceneLoads_.push_back({name, mode, op, false});
  return op;
}

// The name is resolved again when the request runs, so the first scene of that name at that moment
// is unloaded. The Additive mode is unused for an unload.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  if (!GetSceneByName(name)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->startFrame_ = Time::FrameCount();
  World::Get().sceneLoads_.push_back({name, LoadSceneMode::Additive, op, true});
  return op;
}

// Carries the handle, so this very scene is unloaded even if another has the same name. An already
// retired scene fails the loaded_ check and gives null.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  if (!scene || !scene->loaded_ || scene->persistent_) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->startFrame_ = Time::FrameCount();
  World::Get().sceneLoads_.push_back({scene->name_, LoadSceneMode::Additive, op, true, scene->handle_});
  return op;
}

// Applies to every later async load of the name until Reset; values below 1 become 1.
void SceneManager::SetAsyncLoadFrames(const std::string& name, int frames) {
  World::Get().asyncLoadFrames_[name] = frames < 1 ? 1 : frames;
}

// An empty error removes the preset failure.
void SceneManager::SetAsyncLoadFailure(const std::string& name, std::string error) {
  auto& failures = World::Get().asyncLoadFailures_;
  if (error.empty())
    failures.erase(name);
  else
    failures[name] = std::move(error);
}

// Names are not checked for duplicates, and the new scene does not become active.
Scene* SceneManager::CreateScene(const std::string& name) {
  World& w = World::Get();
  auto s = std::make_unique<Scene>();
  s->name_ = name;
  s->handle_ = w.nextSceneHandle_++;
  s->loaded_ = true;
  Scene* raw = s.get();
  w.scenes_.push_back(std::move(s));
  return raw;
}

Scene* SceneManager::GetActiveScene() { return World::Get().activeScene_; }

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->loaded_ || scene->persistent_) return false;
  World::Get().activeScene_ = scene;
  return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : World::Get().scenes_)
    if (s->name_ == name && !s->persistent_) return s.get();
  return nullptr;
}

int SceneManager::SceneCount() {
  int n = 0;
  for (auto& s : World::Get().scenes_) n += s->persistent_ ? 0 : 1;
  return n;
}

// The persistent scene does not count: with A, persistent, B, index 1 is B. An index out of range,
// negative included, gives null.
Scene* SceneManager::GetSceneAt(int index) {
  int n = 0;
  for (auto& s : World::Get().scenes_) {
    if (s->persistent_) continue;
    if (n++ == index) return s.get();
  }
  return nullptr;
}

// Subscriptions are dropped by Reset and have to be made again afterwards.
Action<Scene*, LoadSceneMode>& SceneManager::SceneLoaded() { return World::Get().sceneLoaded_; }
Action<Scene*>& SceneManager::SceneUnloaded() { return World::Get().sceneUnloaded_; }

}  // namespace Engine
