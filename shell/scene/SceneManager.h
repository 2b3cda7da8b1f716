#pragma once
// Scene switching. A game scene (a map the player is in) is several engine levels side
// by side: a main level, important levels that must be open before the scene counts as
// loaded, and unimportant levels that stream in afterwards, one at a time across all
// scenes. The manager switches scenes on the scripts' request using the scene table,
// holds the cache settings the level pool reads, a cached main camera and two tag
// helpers.
//
// LoadScene: the old scene is disposed only once the new one's important levels are
// open. A scene replaced while still loading is disposed at once, its caller is told
// "scene replaced:" and its name, and nothing it reports later has any effect; the
// latest scene ends current. A level's failure becomes the scene's error; the scene
// still completes and becomes current. Main thread only.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "framework/core/ComponentSingleton.h"
#include "framework/core/SerializableDictionary.h"
#include "shell/scene/Level.h"
#include "shell/scene/SceneResMap.h"

namespace Game {

// One game scene: loads and releases its levels through the level pool. Made with
// std::make_shared (its loads hold it weakly). An engine object only so that a script
// holding one reads nil once it is gone.
class Scene : public Engine::Object, public std::enable_shared_from_this<Scene> {
 public:
  using Completion = std::function<void(const std::string& error)>;

  explicit Scene(SceneResMap::Data data);
  // Stores the completion and starts the important loading.
  void Load(Completion completion);
  // Hands every level back to the pool. Once only; afterwards nothing the scene's loads
  // report changes anything but the load queue.
  void Dispose();

  bool HasDisposed() const { return hasDisposed; }
  bool IsComplete() const { return complete_; }
  const std::string& Error() const { return error; }
  const std::set<LevelPtr>& Levels() const { return levels; }
  const SceneResMap::Data& ResData() const { return resData; }

 private:
  Completion onLoadComplete;
  SceneResMap::Data resData;
  std::set<LevelPtr> levels;
  std::string error;
  bool hasDisposed = false;

 protected:
  void DestroyNow() override {}

 private:
  void Join(const LevelPtr& level);
  void CountDown();
  void LoadUnimportant();
  void RecordError(const std::string& e) {
    if (error.empty()) error = e;
  }
  int waitCount_ = 0;
  bool complete_ = false;
};

class SceneManager : public ComponentSingleton<SceneManager> {
 public:
  using LoadComplete = std::function<void(std::string)>;
  using ResData = SceneResMap::Data;

  SceneManager() = default;

  static void RegisterComponentType();
  void Awake() override { EngineSceneEventListener::Listen(); }

  void LoadScene(const std::string& sceneName, LoadComplete loadCom);
  Scene* CurrentScene() const { return currentScene.get(); }
  Scene* LoadingScene() const { return loadingScene.get(); }
  SceneResMap::Data* GetSceneResData(const std::string& sceneName) const {
    return sceneResMap ? sceneResMap->GetData(sceneName) : nullptr;
  }
  // The configured count of a cache type; 0 (with a warning for a positive type that
  // has none) otherwise.
  int GetMaxCacheCount(int type) const;
  void CleanSceneCache() {}

  // The engine's main camera. The camera and its object are cached; the lookup runs
  // again once the cached object (or its camera) is gone. Null when the scene has none.
  static Engine::Camera* MainCamera();
  // The first object with the tag whose engine scene is loaded.
  static Engine::GameObject* FindGameObjectWithTag(const std::string& tag);
  // Enables or disables every renderer under the scene's roots whose object has the tag.
  static void SetLevelTagRendererEnabled(Engine::Scene* sc, const std::string& tag, bool b);

  // Raised for every engine level load and unload (set by the scripts).
  static inline std::function<void(Engine::Scene*)> OnLevelLoaded;
  static inline std::function<void(Engine::Scene*)> OnLevelUnloaded;

  int DefaultLevelCacheTime = 0;  // seconds
  int DefaultCacheCountType = 0;
  Orlith::IntIntSerializeDic cacheCountConfig;  // cache type -> most cached levels
  std::shared_ptr<SceneResMap> sceneResMap;

 private:
  std::shared_ptr<Scene> loadingScene;
  LoadComplete loadingDone_;  // the caller waiting for loadingScene
  std::string loadingName_;
  std::shared_ptr<Scene> currentScene;
  static inline Engine::Ref<Engine::GameObject> mainCameraObject_;
  static inline Engine::Ref<Engine::Camera> mainCamera_;
};

}  // namespace Game

namespace Game {
// Names the component types that level bundles use for scenes and levels: the scene
// manager, level strategies, light-map restores and the engine's renderers.
void RegisterSceneComponentTypes();
}  // namespace Game
