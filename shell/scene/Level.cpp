/*
 * Loads scenes additively as levels and keeps returned ones inactive in a pool for reuse by name.
 * A level goes from Unload through Loading to Loaded, and Dispose can end it in any state.
 * LevelPool::Get reuses or creates a level; Receive takes one back, files it by name and by cache
 * type, and disposes the oldest when that type is full. A table from engine scene handle to level
 * lets a LevelStrategy find its level; a world reset empties the table and releases the pool.
 */
#include "shell/scene/Level.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/ResManager.h"
#include "shell/scene/SceneManager.h"

namespace Game {
namespace {

// The loaded levels by their engine scene's handle.
std::unordered_map<int, Level*>& EngineSceneToLevel() {
  // The lambda runs once, on first use, so the reset hook is added once however often the table is
  // fetched.
  static auto* table = [] {
    auto* t = new std::unordered_map<int, Level*>();  // lives for the process; Reset empties it
    Engine::World::AddResetHook([t] {
      t->clear();
      LevelPool::Release();
    });
    return t;
  }();
  return *table;
}

void Answer(std::vector<Level::Callback>& waiters, const LevelPtr& level) {
  // Taken out first: a callback may ask for the level again.
  std::vector<Level::Callback> calls;
  calls.swap(waiters);
  for (auto& done : calls)
    if (done) done(level, level->Error);
}

}  // namespace

void LevelStrategy::RegisterComponentType() {
  Engine::ComponentRegistry::Register<LevelStrategy>("Game.LevelStrategy")
      .Field("IsActiveLevel", &LevelStrategy::IsActiveLevel)
      .Field("AutoReleaseTime", &LevelStrategy::AutoReleaseTime)
      .Field("MaxCacheCountType", &LevelStrategy::MaxCacheCountType);
}

void LevelStrategy::Start() { Level::RegisterStrategy(this); }

ISceneLoader& Level::syncLoader() {
  static SyncSceneLoader loader;
  return loader;
}

ISceneLoader& Level::asyncLoader() {
  static AsyncSceneLoader loader;
  return loader;
}

Level::~Level() {
  // Found by identity, never through its engine scene: a world reset frees the scenes
  // before its hooks let the pool go.
  auto& table = EngineSceneToLevel();
  for (auto it = table.begin(); it != table.end(); ++it) {
    if (it->second == this) {
      table.erase(it);
      break;
    }
  }
}

void Level::Load(bool sync, Callback done) {
  if (LoadState == State::Unload) {
    LoadState = State::Loading;
    // Queued before the loader is called, so a loader that answers inside LoadScene already finds
    // the callback.
    waiters_.push_back(std::move(done));
    // The load holds the level: one disposed and dropped meanwhile must still be there
    // to unload its scene when it arrives.
    LevelPtr self = shared_from_this();
    ISceneLoader& loader = sync ? syncLoader() : asyncLoader();
    loader.LoadScene(
        Name, Engine::LoadSceneMode::Additive,
        [self, sync](Engine::Scene* scene, const std::string& error) { self->OnLoaded(sync, scene, error); });
    return;
  }
  // A failed load stays in Loading with answered_ set, so later callers do not join a list that
  // nobody will answer; they get the stored Error at once below.
  if (LoadState == State::Loading && !answered_) {
    waiters_.push_back(std::move(done));  // joins the load under way
    return;
  }
  if (done) done(shared_from_this(), Error);
}

void Level::OnLoaded(bool sync, Engine::Scene* scene, const std::string& error) {
  LevelPtr self = shared_from_this();  // the callbacks may drop the last other owner
  answered_ = true;
  Error = error;
  if (error.empty()) {
    // Only a synchronous load records its bundle here, and Dispose later unloads it; after an
    // asynchronous load the name stays empty and that step is skipped.
    if (sync) heldBundle_ = ResManager::SceneNameToBundleName(Name);
    if (LoadState == State::Loading) {
      engineScene = scene;
      LoadState = State::Loaded;
      // SetActive calls made during the load only changed the flag; this carries it over to the
      // scene's objects.
      ApplyActive();
      EngineSceneToLevel()[scene->Handle()] = this;
    } else {
      // Disposed meanwhile: nothing keeps the scene or the bundle.
      Engine::SceneManager::UnloadSceneAsync(scene);
      if (!heldBundle_.empty()) Velmora::AssetManager::UnloadAsseBundle(heldBundle_);
      heldBundle_.clear();
    }
  }
  Answer(waiters_, self);
}

void Level::ApplyActive() {
  if (!engineScene || !engineScene->IsLoaded()) return;
  // Walks a copy, because activating an object can run code that adds or removes root objects.
  for (Engine::GameObject* root : std::vector<Engine::GameObject*>(engineScene->GetRootGameObjects()))
    root->SetActive(IsActived);
}

void Level::SetActive(bool active) {
  if (active == IsActived) return;
  IsActived = active;
  if (IsLoaded()) ApplyActive();
}

// A strategy value of 0 counts as not set: strategy 0 with a manager default of 2 gives 2. Without
// a manager the result is 0.
int Level::MaxCacheCountType() const {
  if (const LevelStrategy* s = Strategy.Get(); s && s->MaxCacheCountType != 0) return s->MaxCacheCountType;
  const SceneManager* m = SceneManager::Singleton();
  return m ? m->DefaultCacheCountType : 0;
}

int Level::ReleaseTime() const {
  if (const LevelStrategy* s = Strategy.Get(); s && s->AutoReleaseTime != 0) return s->AutoReleaseTime;
  const SceneManager* m = SceneManager::Singleton();
  return m ? m->DefaultLevelCacheTime : 0;
}

void Level::StartReleaseTimer(std::function<void()> action) {
  StopRleaseTimer();
  const int delay = ReleaseTime();
  // With no delay the action runs inside this call, so callers must have finished their own
  // bookkeeping first.
  if (delay <= 0) {
    if (action) action();
    return;
  }
  timer = Velmora::Timer::Delay(static_cast<float>(delay), std::move(action));
}

void Level::StopRleaseTimer() {
  timer.Dispose();
  timer = {};
}

void Level::Dispose() {
  if (LoadState == State::Disposed) return;
  // While the load is still under way there is no scene to unload; only the state changes, and
  // OnLoaded unloads the scene on arrival.
  if (LoadState == State::Loaded && engineScene && engineScene->IsLoaded())
    Engine::SceneManager::UnloadSceneAsync(engineScene);
  if (engineScene) {
    auto& table = EngineSceneToLevel();
    // Erases the entry only if it still points to this level, so another level's entry is left
    // alone.
    if (auto it = table.find(engineScene->Handle()); it != table.end() && it->second == this) table.erase(it);
  }
  StopRleaseTimer();
  if (!heldBundle_.empty()) Velmora::AssetManager::UnloadAsseBundle(heldBundle_);
  heldBundle_.clear();
  LoadState = State::Disposed;
}

void Level::RegisterStrategy(LevelStrategy* strategy) {
  if (!strategy || !strategy->gameObject()) return;
  // A strategy in a scene that no level has entered in the table is ignored.
  if (Level* level = FindByScene(strategy->gameObject()->GetScene())) level->Strategy = strategy;
}

Level* Level::FindByScene(const Engine::Scene* scene) {
  if (!scene) return nullptr;
  auto& table = EngineSceneToLevel();
  auto it = table.find(scene->Handle());
  return it == table.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------

LevelPtr LevelPool::Get(const std::string& levelName, bool sync, Level::Callback done) {
  EngineSceneToLevel();  // the pool follows the world from its first use
  if (auto it = levelCache.find(levelName); it != levelCache.end()) {
    // A copy, since RemoveFromCache drops the pool's own references and invalidates the iterator.
    // Stopping the timer and leaving the cache keep a pending release from disposing the level
    // under its new user.
    LevelPtr level = it->second;
    level->StopRleaseTimer();
    RemoveFromCache(level);
    level->SetActive(true);
    level->Load(sync, std::move(done));  // answers at once unless its load is under way
    return level;
  }
  // The new level is not cached until Receive, so two requests for one name in the meantime create
  // two levels.
  auto level = std::make_shared<Level>(levelName);
  level->Load(sync, std::move(done));
  return level;
}

void LevelPool::Receive(const LevelPtr& level) {
  if (!level || level->LoadState == Level::State::Disposed) return;
  if (level->cached_) return;  // already here
  EngineSceneToLevel();
  const int type = level->MaxCacheCountType();
  const SceneManager* manager = SceneManager::Singleton();
  const int n = manager ? manager->GetMaxCacheCount(type) : 0;
  // A limit of 0 turns caching off for the type. If a level of the same name is already cached,
  // the returned one is disposed and the cached one stays.
  if (n <= 0 || levelCache.count(level->Name)) {
    level->Dispose();
    return;
  }
  auto& list = levelCountCache[type];
  // New levels enter at the front, so the back is the oldest: with n = 2 and the list B, A, level
  // A is disposed before the new one goes in.
  while (static_cast<int>(list.size()) >= n) {
    LevelPtr oldest = list.back();
    RemoveFromCache(oldest);
    oldest->Dispose();
  }
  level->SetActive(false);
  levelCache[level->Name] = level;
  list.push_front(level);
  level->cached_ = true;
  // The type is stored because the strategy or defaults may change later, while removal must use
  // the list the level was put in.
  level->cacheType_ = type;
  level->cacheNode_ = list.begin();
  // The level holds the timer and the timer holds this action, so a strong pointer here would keep
  // the level alive. Starting the timer comes last: with a release time of 0 the action runs at
  // once and needs cached_ and cacheNode_ already set.
  std::weak_ptr<Level> weak = level;
  level->StartReleaseTimer([weak] {
    LevelPtr self = weak.lock();
    if (!self || !self->cached_ || !LevelPool::IsExisted()) return;
    LevelPool::Singleton().RemoveFromCache(self);
    self->Dispose();
  });
}

void LevelPool::RemoveFromCache(const LevelPtr& level) {
  if (!level->cached_) return;
  // By the object, not the name: only this level leaves the cache.
  if (auto it = levelCache.find(level->Name); it != levelCache.end() && it->second == level)
    levelCache.erase(it);
  levelCountCache[level->cacheType_].erase(level->cacheNode_);
  level->cached_ = false;
}

// Newest first, as Receive adds at the front; an unknown type gives an empty list.
std::vector<std::string> LevelPool::CachedNames(int type) const {
  std::vector<std::string> out;
  if (auto it = levelCountCache.find(type); it != levelCountCache.end())
    for (const auto& l : it->second) out.push_back(l->Name);
  return out;
}

}  // namespace Game
