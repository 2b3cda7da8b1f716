/*
 * Hands out scene objects made from templates and takes them back for reuse. Both Spawn overloads
 * find or create the template's cache; the one by asset returns a wait object that makes the
 * instance once the template has loaded, the other makes it at once. Each instance handed out is
 * recorded in instanceCaches, and Free uses that record to return it to the right cache. A
 * repeating timer sweeps out instances that stayed parked too long.
 */
#include "framework/pools/FrameworkGameObjectPool.h"

#include "framework/pools/FrameworkPoolLoader.h"
#include "framework/schedule/Scheduler.h"

namespace Velmora {
namespace {

// Holds the cache only weakly, so a cache dropped during the load is not kept alive and the result
// is discarded. The parameters are taken by value because they must outlive the suspension.
Engine::Routine LoadTemplate(std::weak_ptr<GameObjectCache> weak, std::shared_ptr<WaitLoadPrefab> wait,
                             std::function<void(GameObjectCache&, WaitLoadPrefab&)> done) {
  co_await wait;
  if (auto cache = weak.lock()) done(*cache, *wait);
}

}  // namespace

// --- GameObjectCache ----------------------------------------------------------

void GameObjectCache::SetPrefab(Engine::GameObject* t) {
  templateObject = Engine::Ref<Engine::GameObject>(t);
  strategy = Engine::Ref<PoolStrategy>(t ? t->GetComponent<PoolStrategy>() : nullptr);
}

void GameObjectCache::LoadPrefab(const AssetID& id) {
  // weak_from_this works only when a shared_ptr owns the cache, so caches must be created with
  // make_shared, as Spawn does.
  Scheduler::RunCoroutine(LoadTemplate(weak_from_this(), PrefabPool::Instance().Load(id),
                                       [](GameObjectCache& c, WaitLoadPrefab& w) {
                                         if (!w.Error().empty()) {
                                           c.error = w.Error();
                                           return;
                                         }
                                         c.SetPrefab(w.LoadedObject());
                                       }));
}

Engine::GameObject* GameObjectCache::Instantiate() {
  // Takes the most recently parked instance first. Each entry leaves the list even when its object
  // turns out to be dead, so the loop also clears stale references.
  while (!cachedInstances.empty()) {
    Engine::GameObject* parked = cachedInstances.back().Get();
    cachedInstances.pop_back();
    if (!parked || parked->IsDestroying()) continue;  // destroyed by someone else meanwhile
    parked->SetActive(true);
    parked->transform()->SetParent(nullptr, true);
    return parked;
  }
  Engine::GameObject* t = templateObject.Get();
  return t ? Engine::Instantiate(t) : nullptr;
}

void GameObjectCache::PutBack(Engine::GameObject* instance) {
  const PoolStrategy* s = strategy.Get();
  // The limit comes from the template's strategy. With instancePoolCount 2, a third returned
  // instance finds two parked and is destroyed. Entries whose object died elsewhere still count
  // until Instantiate or the sweep drops them.
  if (s && CachedCount() >= s->instancePoolCount) {
    Engine::Object::Destroy(instance);
    return;
  }
  // Stamped on the instance's own strategy, which is where SweepCache reads it.
  if (auto* own = instance->GetComponent<PoolStrategy>()) own->lastFreeTime = static_cast<float>(PoolNow());
  cachedInstances.emplace_back(instance);
}

void GameObjectCache::SweepCache(double now) {
  for (auto it = cachedInstances.begin(); it != cachedInstances.end();) {
    Engine::GameObject* go = it->Get();
    const PoolStrategy* s = go ? go->GetComponent<PoolStrategy>() : nullptr;
    if (!go) {
      // erase returns the next entry, so only the last branch advances the iterator.
      it = cachedInstances.erase(it);  // destroyed elsewhere: only unlink it
    } else if (s && now > static_cast<double>(s->lastFreeTime) + s->instanceReleaseAfterFree) {
      // Freed at 100 with a release delay of 60, an instance goes at the first sweep after 160.
      // One without a strategy component is not timed out.
      Engine::Object::Destroy(go);
      it = cachedInstances.erase(it);
    } else {
      ++it;
    }
  }
}

// --- WaitSpawnGameObject ------------------------------------------------------

bool WaitSpawnGameObject::keepWaiting() {
  // Once finished, further polls must not make a second instance.
  if (done_) return false;
  if (!cache_->HasPrefab()) {
    // No template and no error means the load is still running.
    if (cache_->Error().empty()) return true;
    error_ = cache_->Error();
    done_ = true;
    return false;
  }
  Engine::GameObject* instance = cache_->Instantiate();
  instance_ = Engine::Ref<Engine::GameObject>(instance);
  // Recorded so that Free recognizes the instance. If the pool is already gone, the instance is
  // still made but not recorded.
  if (auto map = instances_.lock(); map && instance) (*map)[instance->GetInstanceID()] = cache_;
  done_ = true;
  return false;
}

// --- GameObjectPool -----------------------------------------------------------

void GameObjectPool::Awake() {
  PoolStrategy::RegisterComponentType();
  sweepTimer = RepeatedTimer::Repeat(kSweepInterval, [this] { Sweep(); });
}

void GameObjectPool::OnDestroy() {
  // The timer's callback captures this pool, so it must be stopped before the pool goes away.
  if (sweepTimer) sweepTimer->Dispose();
  sweepTimer.reset();
  ComponentSingleton<GameObjectPool>::OnDestroy();
}

std::shared_ptr<WaitSpawnGameObject> GameObjectPool::Spawn(const AssetID& id) {
  // The cache is stored before its load ends, so further requests for the same id share that load.
  // A failed cache stays too, and later spawns of that id end with its error.
  CachePtr& cache = assetCaches[id];
  if (!cache) {
    cache = std::make_shared<GameObjectCache>();
    cache->LoadPrefab(id);
  }
  return std::make_shared<WaitSpawnGameObject>(cache, instanceCaches);
}

Engine::GameObject* GameObjectPool::Spawn(Engine::GameObject* templateObject) {
  if (Engine::IsNull(templateObject)) return nullptr;
  CachePtr& cache = objectCaches[templateObject->GetInstanceID()];
  if (!cache) {
    cache = std::make_shared<GameObjectCache>();
    cache->SetPrefab(templateObject);
  }
  Engine::GameObject* instance = cache->Instantiate();
  if (instance) (*instanceCaches)[instance->GetInstanceID()] = cache;
  return instance;
}

void GameObjectPool::Free(Engine::GameObject* instance) {
  if (Engine::IsNull(instance)) return;
  auto it = instanceCaches->find(instance->GetInstanceID());
  if (it == instanceCaches->end()) {
    Log().LogWarning("Try to free an instance not allocated by this pool.");
    Engine::Object::Destroy(instance);
    return;
  }
  // Moved out first because erase destroys the map entry. With the record gone, a second Free of
  // the same object takes the branch above and destroys it with a warning.
  CachePtr cache = std::move(it->second);
  instanceCaches->erase(it);
  instance->SetActive(false);
  instance->transform()->SetParent(transform());
  cache->PutBack(instance);
}

void GameObjectPool::Sweep() {
  const double now = PoolNow();
  for (auto& [id, cache] : assetCaches) cache->SweepCache(now);
  for (auto& [key, cache] : objectCaches) cache->SweepCache(now);
}

}  // namespace Velmora
