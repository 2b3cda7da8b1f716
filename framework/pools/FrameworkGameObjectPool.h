#pragma once
// The framework's pool of instances, Velmora::GameObjectPool: one GameObjectCache per
// template (by asset identifier, the template loaded through Velmora::PrefabPool, or
// by a template object at hand), handing out parked instances or new ones. Freed
// instances are parked inactive under the pool's own object, at most the template
// strategy's instancePoolCount (without a strategy, all); parked instances idle longer
// than their strategy's instanceReleaseAfterFree are destroyed by the sweep, every 10
// seconds of game time, against real time since start-up (FrameworkPoolClock).
//
// A cache whose template load failed keeps that error: its spawn waits end with no
// instance and the error (they would otherwise wait for ever). Main thread only.

#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "framework/assets/AssetID.h"
#include "framework/core/ComponentSingleton.h"
#include "framework/core/TypeName.h"
#include "framework/logging/LogSystem.h"
#include "framework/pools/PrefabPool.h"
#include "framework/schedule/Timer.h"

namespace Velmora {

class GameObjectCache : public std::enable_shared_from_this<GameObjectCache> {
 public:
  // Sets the template and takes its strategy component.
  void SetPrefab(Engine::GameObject* templateObject);
  PoolStrategy* GetPoolStrategy() const { return strategy.Get(); }
  // Loads the template through the template pool, on a task of the frame scheduler.
  void LoadPrefab(const AssetID& id);
  // The last parked instance, activated and moved to the scene root (world pose kept),
  // or a new instance of the template; none without a template.
  Engine::GameObject* Instantiate();
  // Parks an instance, or destroys it when the cache is full.
  void PutBack(Engine::GameObject* instance);
  // Destroys the parked instances idle for longer than their strategy allows.
  void SweepCache(double now);

  bool HasPrefab() const { return templateObject.Get() != nullptr; }
  int CachedCount() const { return static_cast<int>(cachedInstances.size()); }
  // The template load's error; empty while loading and after success.
  const std::string& Error() const { return error; }

 private:
  Engine::Ref<Engine::GameObject> templateObject;
  Engine::Ref<PoolStrategy> strategy;
  std::list<Engine::Ref<Engine::GameObject>> cachedInstances;
  std::string error;
};

using CachePtr = std::shared_ptr<GameObjectCache>;
// Instances handed out, by instance id (ids are never reused), to their cache.
using InstanceCacheMap = std::unordered_map<int, CachePtr>;

// Waited on by a step-wise task until the cache has a template; then makes the instance.
class WaitSpawnGameObject {
 public:
  WaitSpawnGameObject(CachePtr cache, std::weak_ptr<InstanceCacheMap> instances)
      : cache_(std::move(cache)), instances_(std::move(instances)) {}
  bool keepWaiting();
  bool IsDone() { return !keepWaiting(); }
  Engine::GameObject* Instance() const { return instance_.Get(); }
  void SetInstance(Engine::GameObject* obj) { instance_ = Engine::Ref<Engine::GameObject>(obj); }
  // Set when the template never comes (its load failed).
  const std::string& Error() const { return error_; }

 private:
  CachePtr cache_;
  std::weak_ptr<InstanceCacheMap> instances_;
  Engine::Ref<Engine::GameObject> instance_;
  std::string error_;
  bool done_ = false;
};

class GameObjectPool final : public ComponentSingleton<GameObjectPool> {
 public:
  static constexpr float kSweepInterval = 10;

  std::shared_ptr<WaitSpawnGameObject> Spawn(const AssetID& id);
  // An instance at once; none for a null template.
  Engine::GameObject* Spawn(Engine::GameObject* templateObject);
  // The instance's component of type T; when it has none, logs "Can not load prefab
  // with componet: {0}" with T's name and returns none (the instance stays out).
  template <class T>
  T* Spawn(Engine::Component* templateComponent) {
    if (Engine::IsNull(templateComponent)) return nullptr;
    Engine::GameObject* instance = Spawn(templateComponent->gameObject());
    T* found = instance ? instance->GetComponent<T>() : nullptr;
    if (!found) Log().LogError("Can not load prefab with componet: {0}", ShortTypeName<T>());
    return found;
  }
  // Takes an instance back; one the pool did not hand out is destroyed with a warning.
  void Free(Engine::GameObject* instance);

  const std::unordered_map<AssetID, CachePtr, AssetIDHash>& AssetCahces() const { return assetCaches; }
  const std::unordered_map<int, CachePtr>& ObjectCaches() const { return objectCaches; }
  std::size_t HandedOutCount() const { return instanceCaches->size(); }

  void Awake() override;
  void OnDestroy() override;

  static const Logger& Log() { return LogSystem::GetLogger("GameObjectPool"); }

 private:
  void Sweep();

  std::unordered_map<AssetID, CachePtr, AssetIDHash> assetCaches;
  std::unordered_map<int, CachePtr> objectCaches;  // by template instance id
  std::shared_ptr<InstanceCacheMap> instanceCaches = std::make_shared<InstanceCacheMap>();
  std::shared_ptr<RepeatedTimer> sweepTimer;
};

}  // namespace Velmora
