#pragma once
// Scenes and the engine's scene manager. A scene's content comes from a scene source
// registered by name (the asset system registers the scenes of each open bundle).
// Loading in single mode destroys every object that does not survive scene loads.
// Loads complete at the end of the frame (LoadScene) or a frame later at the earliest
// (LoadSceneAsync). An unloaded scene keeps its record (name, handle, not loaded, no
// roots) until the world resets, so a pointer held by the game or a script reads as
// unloaded instead of dangling. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"

namespace Engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& Name() const { return name_; }
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class World;
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  int handle_ = 0;
  bool loaded_ = false;
  bool persistent_ = false;  // the hidden scene of objects that survive scene loads
  std::vector<GameObject*> roots_;
};

// A handle to a load or unload in progress, polled each frame. Made shared (the world
// and the caller hold it); `completed` is raised once, when it is done, with the world
// still holding it.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : (activationHeld_ ? 0.9f : progress_); }
  // While false, a scene load stops at 0.9 and does not activate.
  bool AllowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  int Priority() const { return priority_; }
  void SetPriority(int p) { priority_ = p; }
  const std::string& Error() const { return error_; }
  Action<AsyncOperation*> completed;

 private:
  friend class World;
  friend class SceneManager;
  bool done_ = false;
  bool allowActivation_ = true;
  bool activationHeld_ = false;
  float progress_ = 0;
  int priority_ = 0;
  int startFrame_ = 0;
  std::string error_;
};

// Builds a scene's objects into `scene`; returns false with a reason on failure.
using SceneSource = std::function<bool(Scene& scene, std::string& error)>;

class SceneManager {
 public:
  static void RegisterSceneSource(const std::string& name, SceneSource source);
  static void UnregisterSceneSource(const std::string& name);
  static bool HasSceneSource(std::string_view name);

  // Queues the load for the end of this frame; false (and an error line) for an unknown scene.
  static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Why the last LoadScene of `name` failed once it has run (its source refused the
  // scene data), else empty. LoadScene gives no operation to carry the error, and a
  // caller waiting on a level must not wait for ever on a scene that never came.
  static std::string LastLoadError(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  // Unloads exactly this scene (several loaded scenes may share a name); null when it
  // is not loaded.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

  // Test controls, cleared by World::Reset. Asynchronous loads of `name` finish after
  // `frames` frames (1 when unset); with a failure set they end with that error instead,
  // make no scene and raise no loaded event (an empty error clears it).
  static void SetAsyncLoadFrames(const std::string& name, int frames);
  static void SetAsyncLoadFailure(const std::string& name, std::string error);

  static Scene* CreateScene(const std::string& name);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(std::string_view name);
  static int SceneCount();
  static Scene* GetSceneAt(int index);

  static Action<Scene*, LoadSceneMode>& SceneLoaded();
  static Action<Scene*>& SceneUnloaded();
};

}  // namespace Engine
