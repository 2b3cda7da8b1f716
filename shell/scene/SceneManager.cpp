/*
 * Loads a game scene as a group of levels taken from LevelPool and makes it current once its main
 * and important levels have answered. LoadScene replaces a load still under way, and the old
 * current scene stays until the new one completes. CountDown reports that completion and schedules
 * the unimportant levels, which then load one at a time through AsyncQueue. Callbacks hold weak
 * references and check hasDisposed, so answers for a dropped scene are ignored. Disposing a scene
 * hands its levels back to the pool.
 */
#include "shell/scene/SceneManager.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"
#include "framework/pools/ListPool.h"
#include "framework/schedule/OrlithScheduler.h"
#include "shell/scene/LightMapRestore.h"

namespace Engine {

// The scene table as a component field: {"data": {"_keys": [...], "_values": [...]}}.
template <>
struct FieldCodec<std::shared_ptr<Game::SceneResMap>> {
  // Null clears the table and any other non-object value leaves it unchanged. An object without
  // "data" gives an empty table, which is not the same as none.
  static void Read(const nlohmann::json& j, std::shared_ptr<Game::SceneResMap>& out,
                   const FieldContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_object()) return;
    auto map = std::make_shared<Game::SceneResMap>();
    if (auto d = j.find("data"); d != j.end())
      FieldCodec<Game::SceneResMap::DataDic>::Read(*d, map->data, ctx);
    out = std::move(map);
  }
  static nlohmann::json Write(const std::shared_ptr<Game::SceneResMap>& m) {
    if (!m) return nullptr;
    return {{"data", FieldCodec<Game::SceneResMap::DataDic>::Write(m->data)}};
  }
};

}  // namespace Engine

namespace Game {

Scene::Scene(SceneResMap::Data data) : Engine::Object("Scene"), resData(std::move(data)) {}

// Joining twice is harmless because levels is a set. A disposed scene takes no more levels, since
// it has already handed its own back and would not release a late one.
void Scene::Join(const LevelPtr& level) {
  if (level && !hasDisposed) levels.insert(level);
}

// The scene must be owned by a shared_ptr, as weak_from_this needs one.
void Scene::Load(Completion completion) {
  onLoadComplete = std::move(completion);
  // Set in full before the first Get, whose callback may run at once. With two important levels it
  // starts at 3 and completes on the third answer; counting up per request could reach zero too
  // early.
  waitCount_ = static_cast<int>(resData.important.size()) + 1;
  std::weak_ptr<Scene> weak = weak_from_this();
  LevelPool& pool = LevelPool::Singleton();
  // A level joins the scene in its callback (which may run inside Get and end in a new
  // LoadScene that disposes this scene) as well as when Get returns.
  LevelPtr main = pool.Get(resData.main, true, [weak](const LevelPtr& level, const std::string& e) {
    auto self = weak.lock();
    if (!self || self->hasDisposed) return;
    self->Join(level);
    // A failed level still counts down, so the scene completes with an error instead of waiting
    // forever. Only the main level's scene is made active.
    if (!e.empty())
      self->RecordError(e);
    else
      EngineSceneEventListener::SetActiveScene(level->engineScene);
    self->CountDown();
  });
  Join(main);
  for (const std::string& name : resData.important) {
    // The callback of the previous Get may have led to this scene's disposal; fetching more levels
    // would be wasted.
    if (hasDisposed) return;
    LevelPtr level = pool.Get(name, true, [weak](const LevelPtr& l, const std::string& e) {
      auto self = weak.lock();
      if (!self || self->hasDisposed) return;
      self->Join(l);
      if (!e.empty()) self->RecordError(e);
      self->CountDown();
    });
    Join(level);
  }
}

// Completes exactly when the count reaches zero. The unimportant levels are put off through the
// scheduler, so the completion callback runs before they are requested, and they are requested
// even if an error was recorded.
void Scene::CountDown() {
  if (--waitCount_ != 0) return;
  complete_ = true;
  std::weak_ptr<Scene> weak = weak_from_this();
  Orlith::Scheduler::Delay([weak] {
    if (auto self = weak.lock()) self->LoadUnimportant();
  });
  if (onLoadComplete) {
    // Called through a copy, so the callable stays alive even if onLoadComplete changes during the
    // call.
    Completion done = onLoadComplete;
    done(error);
  }
}

void Scene::LoadUnimportant() {
  std::weak_ptr<Scene> weak = weak_from_this();
  for (const std::string& name : resData.unimportant) {
    AsyncQueue::ExeAsync([weak, name] {
      auto self = weak.lock();
      // The job may run long after it was queued. It must still complete, or the jobs behind it
      // would never start.
      if (!self || self->hasDisposed) {
        AsyncQueue::AsyncComplete();
        return;
      }
      LevelPtr level =
          LevelPool::Singleton().Get(name, false, [weak](const LevelPtr& l, const std::string& e) {
            if (auto s = weak.lock(); s && !s->hasDisposed) {
              s->Join(l);
              s->RecordError(e);
            }
            AsyncQueue::AsyncComplete();
          });
      // Joined even while still loading, so that a Dispose before the answer also hands this level
      // back.
      self->Join(level);
    });
  }
}

// The flag is set and the set emptied before the pool is called, so code reached from Receive sees
// a disposed scene without levels and cannot disturb the loop.
void Scene::Dispose() {
  if (hasDisposed) return;
  hasDisposed = true;
  std::set<LevelPtr> released;
  released.swap(levels);
  for (const LevelPtr& level : released) LevelPool::Singleton().Receive(level);
}

// ---------------------------------------------------------------------------------

void SceneManager::RegisterComponentType() {
  Engine::ComponentRegistry::Register<SceneManager>("Game.SceneManager")
      .Field("DefaultLevelCacheTime", &SceneManager::DefaultLevelCacheTime)
      .Field("DefaultCacheCountType", &SceneManager::DefaultCacheCountType)
      .Field("cacheCountConfig", &SceneManager::cacheCountConfig)
      .Field("sceneResMap", &SceneManager::sceneResMap);
}

void SceneManager::LoadScene(const std::string& sceneName, LoadComplete loadCom) {
  SceneResMap::Data* data = GetSceneResData(sceneName);
  // An unknown name is reported at once and leaves both the current scene and a load under way
  // untouched.
  if (!data) {
    if (loadCom) loadCom("scene not exist!" + sceneName);
    return;
  }
  std::shared_ptr<Scene> replaced = std::move(loadingScene);
  LoadComplete replacedDone = std::move(loadingDone_);
  const std::string replacedName = std::move(loadingName_);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly.
  loadingDone_ = nullptr;
  // Disposed before the new scene loads, so that levels both need can come back out of the pool.
  if (replaced) replaced->Dispose();

  auto scene = std::make_shared<Scene>(*data);
  loadingScene = scene;
  loadingDone_ = std::move(loadCom);
  loadingName_ = sceneName;
  // Told only now, so that a new LoadScene from its callback replaces this one in turn.
  if (replaced && replacedDone) replacedDone("scene replaced:" + replacedName);
  // The callback above may have started another LoadScene, which has disposed this scene and
  // answered its caller already. Otherwise the local shared_ptr keeps the scene alive throughout
  // Load.
  if (scene->HasDisposed()) return;

  Engine::Ref<SceneManager> self(this);
  std::weak_ptr<Scene> weak = scene;
  scene->Load([self, weak](const std::string& error) {
    SceneManager* m = self.Get();
    auto s = weak.lock();
    // Only the scene that is loading now may become current.
    if (!m || !s || m->loadingScene != s) return;
    // The old scene's levels are released only now. A level both scenes use was therefore still in
    // use during the load, and the new scene may have got a second copy of it.
    if (m->currentScene) m->currentScene->Dispose();
    m->currentScene = s;
    // The loading fields are cleared before the caller is told, so a LoadScene from its callback
    // does not treat the scene that just became current as a replaced load.
    m->loadingScene.reset();
    LoadComplete done = std::move(m->loadingDone_);
    m->loadingDone_ = nullptr;
    if (done) done(error);
  });
}

// With only type 1 configured as 3, type 1 gives 3, type 2 gives 0 with a warning, and type 0 or
// below gives 0 silently.
int SceneManager::GetMaxCacheCount(int type) const {
  if (type <= 0) return 0;
  auto it = cacheCountConfig.find(type);
  if (it == cacheCountConfig.end()) {
    Engine::Debug::LogWarning("Un configed max cache count type:" + std::to_string(type));
    return 0;
  }
  return it->second;
}

// Looks the camera up again when the cached camera or its object is gone. If none is found both
// stay null, so the next call searches again.
Engine::Camera* SceneManager::MainCamera() {
  if (!mainCameraObject_ || !mainCamera_) {
    Engine::Camera* cam = Engine::Camera::Main();
    mainCamera_ = cam;
    mainCameraObject_ = cam ? cam->gameObject() : nullptr;
  }
  return mainCamera_.Get();
}

// Returns the first match whose scene has finished loading, or null; objects in scenes still
// loading are passed over.
Engine::GameObject* SceneManager::FindGameObjectWithTag(const std::string& tag) {
  for (Engine::GameObject* go : Engine::GameObject::FindGameObjectsWithTag(tag)) {
    const Engine::Scene* s = go->GetScene();
    if (s && s->IsLoaded()) return go;
  }
  return nullptr;
}

// The tag is compared on each renderer's own object, not on its root. Matches are collected before
// any is switched, and the pooled list must go back after its last use.
void SceneManager::SetLevelTagRendererEnabled(Engine::Scene* sc, const std::string& tag, bool b) {
  if (!sc || !sc->IsLoaded()) return;
  auto renderers = ListPool<Engine::Renderer*>::Get();
  for (Engine::GameObject* root : sc->GetRootGameObjects()) {
    for (Engine::Renderer* r : root->GetComponentsInChildren<Engine::Renderer>(true))
      if (r->gameObject()->CompareTag(tag)) renderers->push_back(r);
  }
  for (Engine::Renderer* r : *renderers) r->SetEnabled(b);
  ListPool<Engine::Renderer*>::Release(renderers);
}

}  // namespace Game

namespace Game {

void RegisterSceneComponentTypes() {
  SceneManager::RegisterComponentType();
  LevelStrategy::RegisterComponentType();
  LightMapRestore::RegisterComponentType();
  Engine::Renderer::RegisterComponentType();
}

}  // namespace Game
