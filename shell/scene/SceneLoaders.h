#pragma once
// Opening engine levels out of asset bundles, and running long asynchronous jobs one
// after another.
//
// Three interchangeable loaders open a level by name and answer once with the engine
// scene and an empty error, or with no scene and the fixed error text:
//   SyncSceneLoader       opens the level's bundle at once (the level keeps that bundle
//                         reference until it is disposed), the scene loads this frame;
//   AsyncSceneLoader      through the asset manager, asynchronous scene load;
//   FastAsyncSceneLoader  through the asset manager, synchronous scene load.
// Success always arrives through EngineSceneEventListener's waiter for the name.
//
// EngineSceneEventListener turns the engine's scene events into per-name completions
// (one waiter per name: a later request replaces an earlier one, whose callback is then
// never called) and holds a request to make a scene active until it has loaded.
//
// AsyncQueue runs jobs strictly one at a time in the order given; every job calls
// AsyncComplete exactly once when it has finished, or the queue stops there.
//
// World::Reset empties the listener and the queue. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Scene.h"

namespace Game {

class ISceneLoader {
 public:
  // The scene is null when the error is set.
  using Callback = std::function<void(Engine::Scene* scene, const std::string& error)>;
  virtual ~ISceneLoader() = default;
  virtual void LoadScene(const std::string& sceneName, Engine::LoadSceneMode mode, Callback callback) = 0;
};

class SyncSceneLoader final : public ISceneLoader {
 public:
  void LoadScene(const std::string& sceneName, Engine::LoadSceneMode mode, Callback callback) override;
};

class AsyncSceneLoader : public ISceneLoader {
 public:
  AsyncSceneLoader() : AsyncSceneLoader(false, "AsyncSceneLoader") {}
  void LoadScene(const std::string& sceneName, Engine::LoadSceneMode mode, Callback callback) override;

 protected:
  // The fast loader differs only in the scene load itself and in its name in the texts.
  AsyncSceneLoader(bool syncSceneLoad, const char* name) : syncSceneLoad_(syncSceneLoad), name_(name) {}

 private:
  bool syncSceneLoad_;
  const char* name_;
};

class FastAsyncSceneLoader final : public AsyncSceneLoader {
 public:
  FastAsyncSceneLoader() : AsyncSceneLoader(true, "FastAsyncSceneLoader") {}
};

class EngineSceneEventListener {
 public:
  using Waiter = std::function<void(Engine::Scene*)>;
  using Token = std::uint64_t;

  // Stores the waiter under the name, replacing an earlier one. The token names this
  // waiter for CancelWait.
  static Token WaitSceneLoad(const std::string& sceneName, Waiter waiter);
  // Drops the waiter of the name when it is still the one `token` names.
  static void CancelWait(const std::string& sceneName, Token token);
  static bool IsWaiting(const std::string& sceneName);
  // Makes a loaded scene active now; a scene still loading becomes active when its
  // loaded event arrives (after SceneManager::OnLevelLoaded, before the name's waiter).
  static void SetActiveScene(Engine::Scene* scene);
  // The handle of the scene to activate when it loads; -1 when none.
  static int ActiveSceneHashCode();
  // Subscribes to the engine's scene events now (otherwise on first use), so that the
  // level events reach SceneManager::OnLevelLoaded from the start.
  static void Listen();

 private:
  struct Waiting {
    Token token;
    Waiter waiter;
  };
  struct State;
  static State& Get();
  static void OnSceneLoaded(Engine::Scene* scene);
  static void OnSceneUnloaded(Engine::Scene* scene);
};

class AsyncQueue {
 public:
  using Job = std::function<void()>;
  // Appends the job; it runs on the kit scheduler's next pass once every earlier job
  // has completed, never inside this call.
  static void ExeAsync(Job job);
  // The running job has finished: the next one may start.
  static void AsyncComplete();
  static bool IsExecuting();
  static std::size_t PendingCount();
};

}  // namespace Game
