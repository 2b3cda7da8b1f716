#pragma once
// The game's pool of scene-object instances. Users register a pool for a template (by
// asset identifier or by a template object they hold), take instances and give them
// back. Each template's pool is reference-counted, loads its template through the asset
// system, hands instances to waiting callers on a later frame, trims parked instances by
// the template's strategy, and is discarded some seconds after its last user left.
// Instances handed out without a parent are parked under ResidentObjectManager.
// Main thread only; load completions, timers and waiters all run there.

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/assets/AssetID.h"
#include "framework/core/ComponentSingleton.h"
#include "framework/schedule/Timer.h"

namespace Game {

class GameObjectPool;

// The parent of loose pooled instances.
class ResidentObjectManager final : public ComponentSingleton<ResidentObjectManager> {
 public:
  // Re-parents under the manager, keeping the world pose; null is ignored.
  void ResidentObject(Engine::GameObject* obj);
};

class GameObjectPool final : public ComponentSingleton<GameObjectPool> {
 public:
  struct PoolStrategy {
    PoolStrategy() = default;
    PoolStrategy(int cacheReleaseTime, int cacheMinCount, int poolReleaseTime)
        : cacheReleaseTime(cacheReleaseTime),
          cacheMinCount(cacheMinCount),
          poolReleaseTime(poolReleaseTime) {}
    int CacheReleaseTime() const { return cacheReleaseTime; }
    int CacheMinCount() const { return cacheMinCount; }
    int PoolReleaseTime() const { return poolReleaseTime; }

    int cacheReleaseTime = 0;  // stored only
    int cacheMinCount = -1;    // parked instances kept, and the trim period in seconds; < 0 keeps all
    int poolReleaseTime = 0;   // seconds from the last user leaving to discarding; < 0 never
  };

  class Pool;
  using PoolPtr = std::shared_ptr<Pool>;
  using CreateCallback = std::function<void(const std::string& error)>;
  using GetCallback = std::function<void(Engine::GameObject* obj)>;
  // The seam to the asset system: loads a template and answers once with the object or
  // an error text.
  using LoadDone = std::function<void(Engine::Object* obj, const std::string& error)>;
  using TemplateLoader = std::function<void(const Velmora::AssetID& id, LoadDone done)>;
  // The loader in force (the asset system's by default); tests put a fake in its place.
  static TemplateLoader& Loader();
  static TemplateLoader DefaultLoader();

  GameObjectPool();
  ~GameObjectPool() override;

  // Names the type, with the configuration fields set on it in the scene, for content.
  static void RegisterComponentType();

  // --- configuration (editor fields) ---
  std::vector<Velmora::AssetID> m_AlwaysInPool;
  PoolStrategy defaultPoolStrategy{0, 5, 10};
  float m_TrashRecycleInterval = 10.0f;

  // --- operations ---
  void RegisterPool(const Velmora::AssetID& id, bool freeLoad = false, CreateCallback callBack = nullptr);
  void RegisterPool(const std::string& path, bool freeLoad = false, CreateCallback callBack = nullptr);
  void RegisterPool(Engine::GameObject* obj);
  void UnregisterPool(const Velmora::AssetID& id);
  void UnregisterPool(const std::string& path);
  void UnregisterPool(Engine::GameObject* obj);
  void AsyncGet(const Velmora::AssetID& id, GetCallback callBack, bool freeLoad = false);
  void AsyncGet(const std::string& path, GetCallback callBack, bool freeLoad = false);
  Engine::GameObject* Get(const Velmora::AssetID& id, Engine::GameObject* parent, bool active);
  Engine::GameObject* Get(const std::string& path, Engine::GameObject* parent);
  Engine::GameObject* Get(Engine::GameObject* templateOrInstance, Engine::GameObject* parent);
  void Release(Engine::GameObject* obj);
  void SetPoolStrategy(const Velmora::AssetID& id, const PoolStrategy& strategy);
  void SetPoolStrategy(const std::string& path, const PoolStrategy& strategy);
  void SetPoolStrategy(Engine::GameObject* obj, const PoolStrategy& strategy);
  void LoadResident();
  Engine::Transform* poolParent() const { return cacheTransform; }

  // --- inspection ---
  Pool* FindPool(const Velmora::AssetID& id) const;
  Pool* FindPool(Engine::GameObject* templateOrInstance) const;
  int LookUpCount() const { return static_cast<int>(lookUp_->size()); }
  int WaiterCount() const { return static_cast<int>(waitGetObj.size() + waitCreatePool.size()); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class Pool;
  struct LookUpEntry {
    Engine::Ref<Engine::GameObject> obj;
    std::weak_ptr<Pool> pool;  // weak: every pool holds this map, so a strong link would be a cycle
    bool parked = false;
  };
  // Keyed by instance id: ids are never reused, so a dead entry can never be mistaken
  // for a new object that happens to live at the same address.
  using LookUpMap = std::unordered_map<int, LookUpEntry>;

  struct WaitGetObj {
    PoolPtr pool;
    GetCallback callBack;
    bool completed = false;
    bool Update();
  };
  struct WaitCreate {
    PoolPtr pool;
    CreateCallback callBack;
    bool completed = false;
    bool Update();
  };

  PoolPtr CreatePool(const Velmora::AssetID& id);
  PoolPtr PoolOf(Engine::GameObject* obj) const;
  static void Park(Engine::GameObject* obj);
  void TrashRecycle();

  std::unordered_map<Velmora::AssetID, PoolPtr, Velmora::AssetIDHash> m_Data;
  std::unordered_map<int, PoolPtr> m_GameObjectPool;  // by template instance id
  std::shared_ptr<LookUpMap> lookUp_;
  std::list<WaitGetObj> waitGetObj;
  std::list<WaitCreate> waitCreatePool;
  bool residentLoaded = false;
  Engine::Transform* cacheTransform = nullptr;
  std::shared_ptr<Velmora::RepeatedTimer> repeatTimer;
  bool walking_ = false;
  bool torn_ = false;
};

class GameObjectPool::Pool : public std::enable_shared_from_this<Pool> {
 public:
  const Velmora::AssetID& AssetID() const { return assetId; }
  int RefCount() const { return refCount; }
  void SetRefCount(int value);
  const std::string& Error() const { return error; }
  Engine::GameObject* Clone() const { return clone.Get(); }
  bool HasStrategy() const { return hasStrategy_; }
  const PoolStrategy& Strategy() const { return strategy; }
  void SetStrategy(const PoolStrategy& value);
  int CachedCount() const { return static_cast<int>(caches.size()); }
  bool Destroyed() const { return destroyed; }

  // A parked instance (the last parked, skipping any destroyed meanwhile), or a new one.
  Engine::GameObject* pop();
  void push(Engine::GameObject* obj);
  void Destroy();

 private:
  friend class GameObjectPool;
  Velmora::AssetID assetId;
  int refCount = 0;
  Engine::Ref<Engine::GameObject> clone;
  int templateKey_ = 0;  // instance id of a handed-in template, else 0
  std::string error;
  std::vector<Engine::Ref<Engine::GameObject>> caches;
  std::shared_ptr<LookUpMap> lookUp;
  Velmora::Timer::Handle poolReleaseTimer;
  std::shared_ptr<Velmora::RepeatedTimer> cacheReleaseTimer;
  GameObjectPool* poolCollect = nullptr;
  PoolStrategy strategy;
  bool hasStrategy_ = false;
  bool destroyed = false;
};

// Placed on a template in the editor: the strategy of that template's pool.
class PoolStrategyComponent final : public Engine::MonoBehaviour {
 public:
  // Names the type (with its template fields) for content.
  static void RegisterComponentType();

  GameObjectPool::PoolStrategy Data;
};

}  // namespace Game
