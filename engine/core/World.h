#pragma once
// The frame loop and everything it owns: scene objects, scenes, the update lists,
// deferred destroys and routines. One world per process; tests call World::Reset()
// for a fresh one and World::Step(dt) to run frames on a clock they choose.
//
// One frame, in order:
//   1. time advances (scaled by the time scale);
//   2. fixed steps: Start for new components, FixedUpdate, the fixed-step hooks
//      (physics), WaitForFixedUpdate routines — as many steps as the accumulated time holds;
//   3. Start for new components, then Update;
//   4. routines waiting on a frame, on time or on a condition;
//   5. LateUpdate;
//   6. the before-render hooks: the "after all updates" passes (UI ordering, the GUI
//      pass and the others), in the order they subscribed;
//   7. the canvas update, a fixed phase (see SetCanvasUpdate): the UI toolkit's
//      clipping and the rebuild of every dirty graphic, so what the hooks and updates
//      changed is drawn in the same frame and nothing is rebuilt while components are
//      being added;
//   8. the render pass when one is installed (see SetRenderPass): per camera its
//      before-render hooks, the draw and its after-render hooks (Graphics.h);
//   9. WaitForEndOfFrame routines (the end of the frame);
//  10. deferred destroys, then queued scene loads.
// An exception from a hook is caught, logged to the engine's error log, and the frame
// goes on with the next component.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Engine {

class Component;
class GameObject;
class AsyncOperation;

class World {
 public:
  static World& Get();
  // Destroys every object and scene, resets time and the hooks; a fresh world with
  // one empty active scene named "Untitled".
  static void Reset();
  // Runs one frame of `unscaledDeltaSeconds`.
  static void Step(float unscaledDeltaSeconds);
  static void StepFrames(int frames, float unscaledDeltaSeconds);
  // Steps frames of `dt` until `seconds` of unscaled time have passed.
  static void StepSeconds(float seconds, float dt);

  // Hooks run once per frame after LateUpdate (see step 6) and after each fixed step.
  static Action<>& BeforeRender();
  static Action<>& FixedStepHooks();
  // The renderer's per-frame pass, run after the before-render hooks; empty: no
  // rendering in the frame loop. Kept across Reset (the renderer clears it itself).
  static void SetRenderPass(std::function<void()> pass);
  // The canvas update of step 7; kept across Reset like the render pass (the UI
  // toolkit installs it when first used and empties its own queues on Reset).
  static void SetCanvasUpdate(std::function<void()> pass);
  // Start-up hooks (the engine's "run after the game has loaded" routines), run once by
  // RunStartupHooks or by the first Step.
  static void AddStartupHook(std::function<void()> hook);
  static void RunStartupHooks();
  // Reset hooks run at the end of every Reset, so process-wide state that lives beside
  // the world (schedulers, timer pools, registries) starts afresh with it.
  static void AddResetHook(std::function<void()> hook);

  static bool IsMainThread();
  static int LiveObjectCount();

  // Calls `fn` for each live scene object (for the engine's Find functions).
  static void ForEachGameObject(const std::function<void(GameObject*)>& fn);

  // --- Internal to the engine ---
  GameObject* NewGameObject(std::string name, Scene* scene);
  void RegisterForUpdates(Component* c);
  void UnregisterFromUpdates(Component* c);
  void QueueStart(Component* c);
  void QueueDestroy(Object* obj, float delay);
  void DestroyImmediate(Object* obj);
  Scene* PersistentScene();
  void SceneRootAdd(Scene* scene, GameObject* go);
  void SceneRootRemove(Scene* scene, GameObject* go);

 private:
  friend class SceneManager;
  World();
  void RunStarts();
  void RunPhase(int phase);
  void ProcessDestroys();
  void ProcessSceneLoads();
  void Clear();

  struct PendingDestroy {
    Ref<Object> obj;
    float at;
  };
  struct SceneLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    bool unload = false;
    int handle = 0;  // the scene to unload; 0: the first loaded scene of that name
  };
  // Moves a scene out of the loaded list; its record stays until Reset.
  void RetireScene(Scene* scene);

  std::unordered_map<int, std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> updates_;
  bool updatesDirty_ = false;
  std::vector<Ref<Component>> starts_;
  std::vector<PendingDestroy> destroys_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::unique_ptr<Scene>> unloadedScenes_;
  std::unordered_map<std::string, int> asyncLoadFrames_;
  std::unordered_map<std::string, std::string> asyncLoadFailures_;
  std::unordered_map<std::string, std::string> syncLoadErrors_;  // by scene name, the last LoadScene's
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;
  int nextSceneHandle_ = 1;
  std::vector<SceneLoad> sceneLoads_;
  std::unordered_map<std::string, SceneSource> sceneSources_;
  Action<Scene*, LoadSceneMode> sceneLoaded_;
  Action<Scene*> sceneUnloaded_;
  Action<> beforeRender_;
  Action<> fixedHooks_;
  std::function<void()> renderPass_;
  std::function<void()> canvasUpdate_;
  std::vector<std::function<void()>> startupHooks_;
  std::vector<std::function<void()>> resetHooks_;
  bool startupRan_ = false;
  float fixedAccumulator_ = 0;
  // Read from any thread (IsMainThread), set again by Reset.
  std::atomic<std::thread::id> mainThread_;
};

}  // namespace Engine
