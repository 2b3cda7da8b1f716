#pragma once
// Levels: one engine level (an additively loaded scene) that a game scene uses, and the
// pool that keeps released levels loaded but hidden for a while so that the next scene
// needing one gets it back at once.
//
// Level: Unload -> Loading -> Loaded -> Disposed. A failed load keeps Loading with its
// Error. While a load is under way every Load joins it: the callbacks are answered in
// the order they came, once the loader answers. A level disposed while loading unloads
// its scene when it arrives; its callbacks are still answered.
//
// LevelPool: Receive caches a level under its name, in the list of its cache type
// (most recent first), evicting the oldest beyond the type's count and releasing it
// after its cache time; Get hands a cached level back (visible again) or loads a new
// one. Levels in use are not tracked: two users of one name get two levels. The cache
// keeps one level per name: a received copy of a name already cached is disposed.
//
// Settings come from the level's LevelStrategy (a component in the level) and else from
// Game::SceneManager. World::Reset empties the pool and the loaded-level table.
// Main thread only.

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "framework/core/Singleton.h"
#include "framework/schedule/Timer.h"
#include "shell/scene/SceneLoaders.h"

namespace Game {

class Level;
using LevelPtr = std::shared_ptr<Level>;

class LevelStrategy : public Engine::MonoBehaviour {
 public:
  static void RegisterComponentType();
  void Start() override;

  bool IsActiveLevel = false;  // for the scripts
  int AutoReleaseTime = 0;     // seconds; 0: the manager's default
  int MaxCacheCountType = 0;   // 0: the manager's default
};

class Level : public std::enable_shared_from_this<Level> {
 public:
  enum class State { Unload = 0, Loading = 1, Loaded = 2, Disposed = 3 };
  using Callback = std::function<void(const LevelPtr& level, const std::string& error)>;

  explicit Level(std::string name) : Name(std::move(name)) {}
  ~Level();
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  void Load(bool sync, Callback done);
  void SetActive(bool active);
  void StartReleaseTimer(std::function<void()> action);
  void StopRleaseTimer();
  // Unloads the scene (with its objects), leaves the loaded-level table, cancels the
  // release and gives back the bundle a synchronous load opened. Once only.
  void Dispose();

  static void RegisterStrategy(LevelStrategy* strategy);
  // The loaded level whose engine scene this is, or null.
  static Level* FindByScene(const Engine::Scene* scene);

  bool IsLoaded() const { return LoadState == State::Loaded; }
  int MaxCacheCountType() const;
  // The release delay in seconds: the strategy's, else the manager's default.
  int ReleaseTime() const;
  bool HasPendingRelease() const { return timer.IsActive(); }

  Engine::Scene* engineScene = nullptr;
  const std::string Name;
  bool IsActived = true;
  State LoadState = State::Unload;
  std::string Error;
  Engine::Ref<LevelStrategy> Strategy;
  Velmora::Timer::Handle timer;

  static ISceneLoader& syncLoader();
  static ISceneLoader& asyncLoader();

 private:
  friend class LevelPool;
  void OnLoaded(bool sync, Engine::Scene* scene, const std::string& error);
  void ApplyActive();

  std::vector<Callback> waiters_;  // callbacks of the load under way, first come first
  bool answered_ = false;          // the loader has answered (a failed load stays Loading)
  std::string heldBundle_;         // opened by a synchronous load; released on Dispose
  // Where the pool keeps this level while cached: its list's type and node.
  bool cached_ = false;
  int cacheType_ = 0;
  std::list<LevelPtr>::iterator cacheNode_;
};

class LevelPool : public SingletonT<LevelPool> {
 public:
  // A cached level of that name (shown, its release cancelled, done called before this
  // returns unless its load is still under way: then done joins that load), else a new
  // level that starts loading.
  LevelPtr Get(const std::string& levelName, bool sync, Level::Callback done);
  void Receive(const LevelPtr& level);

  bool IsCached(const std::string& levelName) const { return levelCache.count(levelName) > 0; }
  std::size_t CachedCount() const { return levelCache.size(); }
  // The cached levels of a type, most recently received first (for tests).
  std::vector<std::string> CachedNames(int type) const;

 private:
  friend class SingletonT<LevelPool>;
  LevelPool() = default;
  void RemoveFromCache(const LevelPtr& level);

  std::unordered_map<std::string, LevelPtr> levelCache;
  std::map<int, std::list<LevelPtr>> levelCountCache;
};

}  // namespace Game
