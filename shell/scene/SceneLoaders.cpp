/*
 * Opens scenes out of bundles, hands the engine's scene-loaded events to whoever waits for that
 * name, and runs queued jobs one by one. A loader registers its waiter first and then asks for the
 * load; OnSceneLoaded answers a success, while a failure cancels the waiter by its token and
 * answers directly. The listener and the queue each keep one process-long state object that a
 * World reset hook empties in place, so references to it stay valid.
 */
#include "shell/scene/SceneLoaders.h"

#include <memory>

#include "engine/core/World.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/ResManager.h"
#include "framework/schedule/OrlithScheduler.h"
#include "shell/scene/SceneManager.h"

namespace Game {

// The waiter is registered before the load is requested, so that a loaded event raised during the
// request already finds it. On success the bundle reference taken here stays open.
void SyncSceneLoader::LoadScene(const std::string& sceneName, Engine::LoadSceneMode mode, Callback callback) {
  const std::string bundleName = ResManager::SceneNameToBundleName(sceneName);
  if (!Velmora::AssetManager::LoadBundleSync(bundleName)) {
    if (callback) callback(nullptr, "SyncSceneLoader::Scene bundle load failed:" + sceneName);
    return;
  }
  auto token = EngineSceneEventListener::WaitSceneLoad(sceneName, [callback](Engine::Scene* scene) {
    if (callback) callback(scene, "");
  });
  if (!Engine::SceneManager::LoadScene(sceneName, mode)) {
    // The bundle opened but does not hold the scene: no loaded event will come, and
    // the reference just taken is not the level's to keep.
    EngineSceneEventListener::CancelWait(sceneName, token);
    Velmora::AssetManager::UnloadAsseBundle(bundleName);
    if (callback) callback(nullptr, "SyncSceneLoader::Scene bundle load failed:" + sceneName);
  }
}

void AsyncSceneLoader::LoadScene(const std::string& sceneName, Engine::LoadSceneMode mode,
                                 Callback callback) {
  auto token = EngineSceneEventListener::WaitSceneLoad(sceneName, [callback](Engine::Scene* scene) {
    if (callback) callback(scene, "");
  });
  // Copied into a string so that the callback does not reach back into the loader object.
  const std::string loaderName = name_;
  Velmora::AssetManager::LoadLevel(
      ResManager::SceneNameToBundleName(sceneName), sceneName, mode == Engine::LoadSceneMode::Single ? 0 : 1,
      syncSceneLoad_, [sceneName, token, callback, loaderName](const std::string& error) {
        // Answering here too would call the callback twice for one load.
        if (error.empty()) return;  // success comes through the waiter
        // The waiter goes with the failure, so a later scene of that name cannot
        // answer this request a second time.
        EngineSceneEventListener::CancelWait(sceneName, token);
        if (callback)
          callback(nullptr,
                   loaderName + "::Scene bundle load failed:" + sceneName + ".AssetManagereError:" + error);
      });
}

// ---------------------------------------------------------------------------------

struct EngineSceneEventListener::State {
  std::unordered_map<std::string, Waiting> waitLoads;
  // -1 stands for no pending request; otherwise it is the handle of the scene to activate.
  int activeSceneHashCode = -1;
  Token lastToken = 0;
  bool subscribed = false;
};

// The reset hook also clears the subscribed flag, which is what makes the next call subscribe
// again. Each public entry that uses the state comes through here.
EngineSceneEventListener::State& EngineSceneEventListener::Get() {
  static State* state = [] {
    auto* s = new State();  // lives for the process; Reset empties it
    Engine::World::AddResetHook([s] { *s = State{}; });
    return s;
  }();
  // The engine drops its event subscribers when the world resets: subscribe again.
  if (!state->subscribed) {
    state->subscribed = true;
    Engine::SceneManager::SceneLoaded().Add(
        [](Engine::Scene* s, Engine::LoadSceneMode) { OnSceneLoaded(s); });
    Engine::SceneManager::SceneUnloaded().Add([](Engine::Scene* s) { OnSceneUnloaded(s); });
  }
  return *state;
}

// Each wait takes a new number. If token 5 waits for a name and a second request stores token 6, a
// late CancelWait with 5 finds 6 there and leaves it alone.
EngineSceneEventListener::Token EngineSceneEventListener::WaitSceneLoad(const std::string& sceneName,
                                                                        Waiter waiter) {
  State& s = Get();
  const Token token = ++s.lastToken;
  s.waitLoads[sceneName] = Waiting{token, std::move(waiter)};
  return token;
}

void EngineSceneEventListener::CancelWait(const std::string& sceneName, Token token) {
  State& s = Get();
  auto it = s.waitLoads.find(sceneName);
  if (it != s.waitLoads.end() && it->second.token == token) s.waitLoads.erase(it);
}

bool EngineSceneEventListener::IsWaiting(const std::string& sceneName) {
  return Get().waitLoads.count(sceneName) > 0;
}

// The latest request wins: activating a loaded scene also forgets a pending one, which would
// otherwise take over when its load finished. A null scene changes nothing.
void EngineSceneEventListener::SetActiveScene(Engine::Scene* scene) {
  if (!scene) return;
  State& s = Get();
  if (scene->IsLoaded()) {
    s.activeSceneHashCode = -1;
    Engine::SceneManager::SetActiveScene(scene);
  } else {
    s.activeSceneHashCode = scene->Handle();
  }
}

int EngineSceneEventListener::ActiveSceneHashCode() { return Get().activeSceneHashCode; }
void EngineSceneEventListener::Listen() { Get(); }

void EngineSceneEventListener::OnSceneLoaded(Engine::Scene* scene) {
  if (SceneManager::OnLevelLoaded) SceneManager::OnLevelLoaded(scene);
  State& s = Get();
  // The request is cleared before the scene is activated, so it is used once. A scene nobody asked
  // to activate leaves it in place.
  if (s.activeSceneHashCode != -1 && s.activeSceneHashCode == scene->Handle()) {
    s.activeSceneHashCode = -1;
    Engine::SceneManager::SetActiveScene(scene);
  }
  auto it = s.waitLoads.find(scene->Name());
  if (it == s.waitLoads.end()) return;
  // Removed before the call: the waiter may ask for the same name again.
  Waiter waiter = std::move(it->second.waiter);
  s.waitLoads.erase(it);
  if (waiter) waiter(scene);
}

// Only passes the event on; waiters and a pending activation are not touched by an unload.
void EngineSceneEventListener::OnSceneUnloaded(Engine::Scene* scene) {
  if (SceneManager::OnLevelUnloaded) SceneManager::OnLevelUnloaded(scene);
}

// ---------------------------------------------------------------------------------

namespace {

struct QueueState {
  std::deque<AsyncQueue::Job> executeQueue;
  bool isExecuting = false;
};

QueueState& Queue() {
  static QueueState* q = [] {
    auto* s = new QueueState();  // lives for the process; Reset empties it
    Engine::World::AddResetHook([s] { *s = QueueState{}; });
    return s;
  }();
  return *q;
}

// Starts the front job if none is running. The flag is set when the job is scheduled, not when it
// runs, so with A, B and C queued in a row only A is scheduled; its AsyncComplete then schedules
// B. Going through Delay keeps jobs that finish at once from nesting inside each other.
void TryExecute() {
  QueueState& q = Queue();
  if (q.isExecuting || q.executeQueue.empty()) return;
  AsyncQueue::Job job = std::move(q.executeQueue.front());
  q.executeQueue.pop_front();
  q.isExecuting = true;
  Orlith::Scheduler::Delay(std::move(job));
}

}  // namespace

void AsyncQueue::ExeAsync(Job job) {
  Queue().executeQueue.push_back(std::move(job));
  TryExecute();
}

// Clears the flag without knowing which job calls. A second call from the same job would let
// another start beside the one then running.
void AsyncQueue::AsyncComplete() {
  Queue().isExecuting = false;
  TryExecute();
}

bool AsyncQueue::IsExecuting() { return Queue().isExecuting; }
// Counts the waiting jobs only; the one scheduled or running has already left the queue.
std::size_t AsyncQueue::PendingCount() { return Queue().executeQueue.size(); }

}  // namespace Game
