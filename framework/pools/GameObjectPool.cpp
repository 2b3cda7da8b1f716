/*
 * Hands out and takes back pooled GameObject instances through one owner component. CreatePool
 * starts a load whose completion fills either clone or error, and later requests branch on which
 * of the two is set. pop and push move instances between users and a pool's parked stack, while
 * lookUp_, shared by the owner and its pools, tells Release where an instance belongs. Requests
 * made before the load is answered wait in two lists that Update walks. Reference counts and
 * timers decide when a pool is destroyed and leaves the owner's maps.
 */
#include "framework/pools/GameObjectPool.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "framework/assets/AssetIDField.h"
#include "framework/assets/ResManager.h"
#include "framework/core/GameObjectExtensions.h"

namespace Engine {
// Templates author the strategy as {"cacheReleaseTime": 0, "cacheMinCount": 3, "poolReleaseTime": 5};
// a member left out keeps its value.
template <>
struct FieldCodec<Game::GameObjectPool::PoolStrategy> {
  static void Read(const nlohmann::json& j, Game::GameObjectPool::PoolStrategy& out, const FieldContext&) {
    if (!j.is_object())
      detail::FieldKindError("an object of cacheReleaseTime, cacheMinCount, poolReleaseTime", j);
    // Unknown members are refused, so a misspelt key such as "cacheMincount" raises an error
    // instead of silently leaving the old value in force.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "cacheReleaseTime" && it.key() != "cacheMinCount" && it.key() != "poolReleaseTime")
        throw std::runtime_error("there is no member '" + it.key() + "'");
    // Members are read into a copy and assigned back at the end, so a throw halfway leaves the
    // caller's strategy untouched.
    Game::GameObjectPool::PoolStrategy read = out;
    auto num = [&](const char* key, int& field) {
      auto it = j.find(key);
      if (it == j.end()) return;
      if (!it->is_number())
        throw std::runtime_error(std::string("member '") + key + "': the value is not a number");
      field = Engine::JsonToInt<int>(*it, key);
    };
    num("cacheReleaseTime", read.cacheReleaseTime);
    num("cacheMinCount", read.cacheMinCount);
    num("poolReleaseTime", read.poolReleaseTime);
    out = read;
  }
  static nlohmann::json Write(const Game::GameObjectPool::PoolStrategy& s) {
    return {{"cacheReleaseTime", s.cacheReleaseTime},
            {"cacheMinCount", s.cacheMinCount},
            {"poolReleaseTime", s.poolReleaseTime}};
  }
};
}  // namespace Engine

namespace Game {
void PoolStrategyComponent::RegisterComponentType() {
  Engine::ComponentRegistry::Register<PoolStrategyComponent>("Game.PoolStrategyComponent")
      .Field("Data", &PoolStrategyComponent::Data);
}

void GameObjectPool::RegisterComponentType() {
  Engine::ComponentRegistry::Register<GameObjectPool>("Game.GameObjectPool")
      .Field("m_AlwaysInPool", &GameObjectPool::m_AlwaysInPool)
      .Field("defaultPoolStrategy", &GameObjectPool::defaultPoolStrategy)
      .Field("m_TrashRecycleInterval", &GameObjectPool::m_TrashRecycleInterval);
}

namespace {
// Named as soon as this file is linked too, so code that makes the type without the
// library's entry (tests, tools) finds it in templates.
const bool g_registered = (PoolStrategyComponent::RegisterComponentType(), true);

// Runs a waiter's callback and logs whatever it throws, so one failing callback neither stops the
// walk in Update nor skips the reference drop that follows it.
void Guarded(const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
    Engine::Debug::LogException(std::current_exception());
  }
}

}  // namespace

void ResidentObjectManager::ResidentObject(Engine::GameObject* obj) {
  if (Engine::IsNull(obj)) return;
  obj->transform()->SetParent(transform());
}

GameObjectPool::TemplateLoader GameObjectPool::DefaultLoader() {
  return [](const Velmora::AssetID& id, LoadDone done) {
    ResManager::LoadObjectByAssetID(id, typeid(Engine::GameObject), std::move(done));
  };
}

// Returns a reference to the one stored loader, so assigning through it changes what later
// CreatePool calls use. An empty function is allowed there: CreatePool then reports an error
// through the normal completion.
GameObjectPool::TemplateLoader& GameObjectPool::Loader() {
  static TemplateLoader loader = DefaultLoader();
  return loader;
}

GameObjectPool::GameObjectPool() : lookUp_(std::make_shared<LookUpMap>()) { (void)g_registered; }
GameObjectPool::~GameObjectPool() = default;

// --- Pool ------------------------------------------------------------------------

void GameObjectPool::Pool::SetStrategy(const PoolStrategy& value) {
  strategy = value;
  hasStrategy_ = true;
  // The running timer was built with the old period, so it goes before a new one is made.
  if (cacheReleaseTimer) cacheReleaseTimer->Dispose();
  cacheReleaseTimer.reset();
  // Without a timer, push applies the limit itself: at 0 every returned instance is destroyed, and
  // below 0 all are parked.
  if (strategy.cacheMinCount <= 0 || destroyed) return;
  // The trim period is the minimum count in seconds, as the game's data expects.
  std::weak_ptr<Pool> weak = weak_from_this();
  // Each tick destroys at most one surplus instance. With cacheMinCount 5 and 8 parked, three
  // ticks of 5 seconds bring the stack down to 5, and later ticks do nothing. The weak pointer
  // keeps the timer from holding the pool alive.
  cacheReleaseTimer = Velmora::RepeatedTimer::Repeat(static_cast<float>(strategy.cacheMinCount), [weak] {
    auto self = weak.lock();
    if (!self || self->destroyed) return;
    if (static_cast<int>(self->caches.size()) <= self->strategy.cacheMinCount) return;
    Engine::GameObject* obj = self->caches.back().Get();
    self->caches.pop_back();
    if (!obj) return;  // destroyed meanwhile; the sweep forgets its entry
    if (self->lookUp) self->lookUp->erase(obj->GetInstanceID());
    Engine::Object::Destroy(obj);
  });
}

// Stores the count and acts on it: above zero cancels a pending discard, zero or below discards
// now, later or not at all, depending on the strategy. On a destroyed pool the number is stored
// without further effect.
void GameObjectPool::Pool::SetRefCount(int value) {
  refCount = value;
  if (destroyed) return;
  if (value > 0) {
    poolReleaseTimer.Dispose();  // revived
    poolReleaseTimer = {};
    return;
  }
  // A pool has no strategy until its template arrives or SetPoolStrategy is called, so losing the
  // last user during a load, or after a failed one, discards it at once. The next request for that
  // identifier then starts a fresh load.
  if (!hasStrategy_ || strategy.poolReleaseTime == 0) {
    Destroy();
  } else if (strategy.poolReleaseTime > 0) {
    // A countdown already running keeps its original deadline; lowering the count again does not
    // extend it.
    if (poolReleaseTimer.IsActive()) return;
    std::weak_ptr<Pool> weak = weak_from_this();
    poolReleaseTimer = Velmora::Timer::Delay(static_cast<float>(strategy.poolReleaseTime), [weak] {
      if (auto self = weak.lock()) self->Destroy();
    });
  }
}

// Takes from the back of the stack and clones the template once the stack is empty. Returns null
// when there is no live template either. The caller must set the parent, the transform and the
// active state.
Engine::GameObject* GameObjectPool::Pool::pop() {
  while (!caches.empty()) {
    Engine::GameObject* obj = caches.back().Get();
    caches.pop_back();
    if (!obj || obj->IsDestroying()) continue;  // destroyed while parked: never handed out
    // Clearing the flag is what lets Release accept this instance again later.
    if (lookUp)
      if (auto it = lookUp->find(obj->GetInstanceID()); it != lookUp->end()) it->second.parked = false;
    return obj;
  }
  Engine::GameObject* tmpl = clone.Get();
  if (!tmpl) return nullptr;
  Engine::GameObject* obj = Engine::Instantiate(tmpl);
  // The instance takes the template's exact name, whatever name Instantiate gave it.
  obj->SetName(tmpl->Name());
  if (lookUp)
    (*lookUp)[obj->GetInstanceID()] = {Engine::Ref<Engine::GameObject>(obj), weak_from_this(), false};
  return obj;
}

void GameObjectPool::Pool::push(Engine::GameObject* obj) {
  if (Engine::IsNull(obj)) {
    Engine::Debug::LogError("GameObjectPool:Pool:push error!obj is NULL!");
    return;
  }
  // Without a map this iterator is only a placeholder, so every use below tests lookUp first.
  auto entry = lookUp ? lookUp->find(obj->GetInstanceID()) : LookUpMap::iterator{};
  // The limit applies here only when no trim timer runs. With a positive cacheMinCount the timer
  // exists, so surplus instances are parked now and trimmed one per tick.
  if (hasStrategy_ && !cacheReleaseTimer && strategy.cacheMinCount >= 0 &&
      static_cast<int>(caches.size()) >= strategy.cacheMinCount) {
    if (lookUp && entry != lookUp->end()) lookUp->erase(entry);
    Engine::Object::Destroy(obj);
    return;
  }
  if (lookUp && entry != lookUp->end()) entry->second.parked = true;
  caches.emplace_back(obj);
}

// Discards the pool: stops its timers, forgets its instances, destroys the parked ones and removes
// it from the owner's maps. The flag is set first, so a repeated call returns immediately.
void GameObjectPool::Pool::Destroy() {
  if (destroyed) return;
  destroyed = true;
  // Callers still waiting for a template that will never come hear of it.
  if (!clone && error.empty())
    error = "PoolObj Loaded failed!AssetID=" + assetId.ToString() +
            ",ErrorStr=pool discarded before its template loaded";
  poolReleaseTimer.Dispose();
  poolReleaseTimer = {};
  if (cacheReleaseTimer) cacheReleaseTimer->Dispose();
  cacheReleaseTimer.reset();
  auto keepAlive = shared_from_this();  // the maps below may hold the last references
  if (lookUp) {
    // Instances out in use lose their pool too: their later Release destroys them.
    for (auto it = lookUp->begin(); it != lookUp->end();)
      it = it->second.pool.lock().get() == this ? lookUp->erase(it) : std::next(it);
  }
  for (auto& ref : caches)
    if (Engine::GameObject* obj = ref.Get()) Engine::Object::Destroy(obj);
  caches.clear();
  if (poolCollect) {
    if (!assetId.IsEmpty()) {
      auto it = poolCollect->m_Data.find(assetId);
      // The identity check makes sure the entry removed is this pool and not another one stored
      // under the same identifier.
      if (it != poolCollect->m_Data.end() && it->second.get() == this) poolCollect->m_Data.erase(it);
    }
    if (templateKey_ != 0) {
      auto it = poolCollect->m_GameObjectPool.find(templateKey_);
      if (it != poolCollect->m_GameObjectPool.end() && it->second.get() == this)
        poolCollect->m_GameObjectPool.erase(it);
    }
  }
  // Only the reference is dropped; the template object itself is not destroyed here.
  clone.Reset();
  refCount = 0;
  lookUp.reset();
  poolCollect = nullptr;
  hasStrategy_ = false;
  strategy = {};
}

// --- the owner -------------------------------------------------------------------

void GameObjectPool::Awake() {
  cacheTransform = transform();
  Engine::Ref<GameObjectPool> self(this);
  repeatTimer = Velmora::RepeatedTimer::Repeat(m_TrashRecycleInterval, [self] {
    if (auto* pool = self.Get()) pool->TrashRecycle();
  });
}

void GameObjectPool::OnDestroy() {
  if (repeatTimer) repeatTimer->Dispose();
  repeatTimer.reset();
  // Tears a pool down without calling Pool::Destroy, which would erase entries from the very maps
  // the loops below are iterating.
  auto drop = [](PoolPtr& p) {
    p->poolReleaseTimer.Dispose();
    if (p->cacheReleaseTimer) p->cacheReleaseTimer->Dispose();
    p->cacheReleaseTimer.reset();
    for (auto& ref : p->caches)
      if (Engine::GameObject* obj = ref.Get()) Engine::Object::Destroy(obj);
    p->caches.clear();
    // Loads still under way find their pool gone and start nothing.
    p->destroyed = true;
    // A waiter or a load completion can still hold the pool after the owner is gone, so the raw
    // back pointer must not survive it.
    p->poolCollect = nullptr;
    p->lookUp.reset();
  };
  for (auto& [id, p] : m_Data) drop(p);
  for (auto& [id, p] : m_GameObjectPool) drop(p);
  m_Data.clear();
  m_GameObjectPool.clear();
  lookUp_->clear();
  torn_ = true;
  // A callback run by Update may cause this teardown. Clearing the lists then would invalidate the
  // iterator in use, so Update clears them itself after its loop.
  if (!walking_) {
    waitGetObj.clear();
    waitCreatePool.clear();
  }
  cacheTransform = nullptr;
  ComponentSingleton<GameObjectPool>::OnDestroy();
}

// Returns a pool with a count of zero that is not yet in m_Data; the caller does both. The loader
// may answer before this returns, in which case clone or error is already set.
GameObjectPool::PoolPtr GameObjectPool::CreatePool(const Velmora::AssetID& id) {
  auto pool = std::make_shared<Pool>();
  pool->assetId = id;
  pool->lookUp = lookUp_;
  pool->poolCollect = this;
  std::weak_ptr<Pool> weak = pool;
  const TemplateLoader& loader = Loader();
  LoadDone done = [weak, id](Engine::Object* obj, const std::string& loadError) {
    auto self = weak.lock();
    // Discarded (or its owner gone) before the template arrived: nothing may start.
    if (!self || self->destroyed) return;
    // The first answer wins; a second call of the completion changes nothing.
    if (self->clone || !self->error.empty()) return;  // answered already
    auto* tmpl = dynamic_cast<Engine::GameObject*>(obj);
    if (Engine::IsNull(tmpl)) {
      // The fixed prefix makes the text non-empty even when loadError is empty, and the other
      // methods rely on that to tell a failed load from a pending one.
      self->error = "PoolObj Loaded failed!AssetID=" + id.ToString() + ",ErrorStr=" + loadError;
      Engine::Debug::LogError("GameObjectPool::createPool ERROR:" + self->error);
      return;
    }
    self->clone = Engine::Ref<Engine::GameObject>(tmpl);
    // A strategy set by SetPoolStrategy during the load is kept. Otherwise the template's own
    // component comes first, then the owner's default.
    if (!self->hasStrategy_) {
      if (auto* sc = tmpl->GetComponent<PoolStrategyComponent>())
        self->SetStrategy(sc->Data);
      else if (self->poolCollect)
        self->SetStrategy(self->poolCollect->defaultPoolStrategy);
    }
  };
  if (loader)
    loader(id, std::move(done));
  else
    done(nullptr, "no template loader installed");
  return pool;
}

// Adds one user, creating the pool on first use. For a known pool whose load is answered the
// callback runs inside this call; otherwise it waits for Update, even if a new pool's loader
// answered at once.
void GameObjectPool::RegisterPool(const Velmora::AssetID& id, bool /*freeLoad*/, CreateCallback callBack) {
  if (auto it = m_Data.find(id); it != m_Data.end()) {
    PoolPtr pool = it->second;
    pool->SetRefCount(pool->refCount + 1);
    if (!callBack) return;
    if (pool->clone || !pool->error.empty()) {
      callBack(pool->error);
      return;
    }
    waitCreatePool.push_back({pool, std::move(callBack)});
    return;
  }
  PoolPtr pool = CreatePool(id);
  pool->refCount = 1;
  m_Data[id] = pool;
  if (callBack) waitCreatePool.push_back({pool, std::move(callBack)});
}

void GameObjectPool::RegisterPool(Engine::GameObject* obj) {
  if (Engine::IsNull(obj)) return;
  // An instance of an existing pool also matches, so registering one adds a user to that pool
  // instead of making it a template.
  if (PoolPtr pool = PoolOf(obj)) {
    pool->SetRefCount(pool->refCount + 1);
    return;
  }
  auto pool = std::make_shared<Pool>();
  pool->lookUp = lookUp_;
  pool->poolCollect = this;
  pool->refCount = 1;
  pool->clone = Engine::Ref<Engine::GameObject>(obj);
  pool->templateKey_ = obj->GetInstanceID();
  obj->SetActive(false);
  obj->transform()->SetParent(cacheTransform);
  m_GameObjectPool[pool->templateKey_] = pool;
}

void GameObjectPool::UnregisterPool(const Velmora::AssetID& id) {
  if (auto it = m_Data.find(id); it != m_Data.end()) {
    PoolPtr pool = it->second;
    pool->SetRefCount(pool->refCount - 1);
  }
}

void GameObjectPool::UnregisterPool(Engine::GameObject* obj) {
  PoolPtr pool = PoolOf(obj);
  if (!pool) return;
  // The last user's object leaves the pool's holder before the pool goes, so a
  // template handed in stays alive at the scene root.
  if (pool->refCount <= 1) obj->transform()->SetParent(nullptr, false);
  pool->SetRefCount(pool->refCount - 1);
}

void GameObjectPool::Park(Engine::GameObject* obj) {
  if (auto* resident = ResidentObjectManager::Singleton())
    resident->ResidentObject(obj);
  else
    obj->transform()->SetParent(nullptr);
}

// Holds one reference only while the request is open, so the caller needs its own registration to
// keep the pool. A pending request is answered from Update, with null if the load failed.
void GameObjectPool::AsyncGet(const Velmora::AssetID& id, GetCallback callBack, bool /*freeLoad*/) {
  auto it = m_Data.find(id);
  if (it == m_Data.end()) {
    PoolPtr pool = CreatePool(id);
    pool->refCount = 1;
    m_Data[id] = pool;
    waitGetObj.push_back({pool, std::move(callBack)});
    return;
  }
  PoolPtr pool = it->second;
  pool->SetRefCount(pool->refCount + 1);
  Engine::GameObject* obj = nullptr;
  if (pool->clone) {
    obj = pool->pop();
    if (obj) {
      Park(obj);
      GameObjectExtensions::ResetTransform(obj);
      obj->SetActive(true);
    }
  } else if (pool->error.empty()) {
    waitGetObj.push_back({pool, std::move(callBack)});
    return;
  }
  // Undoes the increment above. For a pool waiting to be discarded the count goes 0, 1, 0, which
  // cancels the countdown and starts it again in full.
  pool->SetRefCount(pool->refCount - 1);
  if (callBack) callBack(obj);
}

// Answers at once and leaves the count alone. The result is null if the identifier has no pool or
// its template has not arrived; no load is started.
Engine::GameObject* GameObjectPool::Get(const Velmora::AssetID& id, Engine::GameObject* parent, bool active) {
  auto it = m_Data.find(id);
  if (it == m_Data.end()) return nullptr;
  Engine::GameObject* obj = it->second->pop();
  if (!obj) return nullptr;
  if (Engine::IsNull(parent))
    Park(obj);
  else
    obj->transform()->SetParent(parent->transform());
  // The reset follows the parenting, and activation comes last, so the object wakes up already in
  // its final place.
  GameObjectExtensions::ResetTransform(obj);
  obj->SetActive(active);
  return obj;
}

Engine::GameObject* GameObjectPool::Get(Engine::GameObject* templateOrInstance, Engine::GameObject* parent) {
  PoolPtr pool = PoolOf(templateOrInstance);
  if (!pool) return nullptr;
  Engine::GameObject* obj = pool->pop();
  if (!obj) return nullptr;
  if (Engine::IsNull(parent))
    Park(obj);
  else
    obj->transform()->SetParent(parent->transform());
  GameObjectExtensions::ResetTransform(obj);
  obj->SetActive(true);
  return obj;
}

void GameObjectPool::Release(Engine::GameObject* obj) {
  if (Engine::IsNull(obj)) return;
  auto it = lookUp_->find(obj->GetInstanceID());
  PoolPtr pool = it == lookUp_->end() ? nullptr : it->second.pool.lock();
  // Objects that no live pool knows, including instances that outlived their pool, are destroyed
  // instead of parked.
  if (!pool || pool->destroyed) {
    Engine::Object::Destroy(obj);
    return;
  }
  if (it->second.parked) {
    // Parking it twice would hand the same instance to two users.
    Engine::Debug::LogError("GameObjectPool:Release error!obj is already in pool!name=" + obj->Name());
    return;
  }
  obj->SetActive(false);
  obj->transform()->SetParent(cacheTransform);
  pool->push(obj);
}

void GameObjectPool::SetPoolStrategy(const Velmora::AssetID& id, const PoolStrategy& strategy) {
  if (auto it = m_Data.find(id); it != m_Data.end()) it->second->SetStrategy(strategy);
}

void GameObjectPool::SetPoolStrategy(Engine::GameObject* obj, const PoolStrategy& strategy) {
  if (PoolPtr pool = PoolOf(obj)) pool->SetStrategy(strategy);
}

// Paths name templates through the game's naming rules and behave as their identifiers.
void GameObjectPool::RegisterPool(const std::string& path, bool freeLoad, CreateCallback callBack) {
  RegisterPool(ResManager::PathToAssetID(path), freeLoad, std::move(callBack));
}
void GameObjectPool::UnregisterPool(const std::string& path) {
  UnregisterPool(ResManager::PathToAssetID(path));
}
void GameObjectPool::AsyncGet(const std::string& path, GetCallback callBack, bool freeLoad) {
  AsyncGet(ResManager::PathToAssetID(path), std::move(callBack), freeLoad);
}
Engine::GameObject* GameObjectPool::Get(const std::string& path, Engine::GameObject* parent) {
  return Get(ResManager::PathToAssetID(path), parent, true);
}
void GameObjectPool::SetPoolStrategy(const std::string& path, const PoolStrategy& strategy) {
  SetPoolStrategy(ResManager::PathToAssetID(path), strategy);
}

// Gives each listed identifier one reference, which this class does not hand back itself, so the
// pools outlast their other users. Later calls do nothing.
void GameObjectPool::LoadResident() {
  if (residentLoaded) return;
  residentLoaded = true;
  for (const auto& id : m_AlwaysInPool) RegisterPool(id, true, nullptr);
}

// Looks among handed-in templates first, then among instances. A template loaded by identifier is
// in neither map and yields null.
GameObjectPool::PoolPtr GameObjectPool::PoolOf(Engine::GameObject* obj) const {
  if (Engine::IsNull(obj)) return nullptr;
  if (auto it = m_GameObjectPool.find(obj->GetInstanceID()); it != m_GameObjectPool.end()) return it->second;
  if (auto it = lookUp_->find(obj->GetInstanceID()); it != lookUp_->end()) return it->second.pool.lock();
  return nullptr;
}

GameObjectPool::Pool* GameObjectPool::FindPool(const Velmora::AssetID& id) const {
  auto it = m_Data.find(id);
  return it == m_Data.end() ? nullptr : it->second.get();
}

// The pointer does not own the pool and dangles once the pool is discarded, so use it at once and
// do not store it.
GameObjectPool::Pool* GameObjectPool::FindPool(Engine::GameObject* obj) const { return PoolOf(obj).get(); }

// Drops entries whose object was destroyed outside the pool. Dead references still on a parked
// stack are left for pop or the trim timer.
void GameObjectPool::TrashRecycle() {
  for (auto it = lookUp_->begin(); it != lookUp_->end();)
    it = it->second.obj ? std::next(it) : lookUp_->erase(it);
}

bool GameObjectPool::WaitGetObj::Update() {
  if (completed) return false;
  // A destroyed pool ends the wait as well; its clone is already reset, so the callback gets null.
  if (!pool->clone && pool->error.empty() && !pool->destroyed) return true;
  completed = true;
  Engine::GameObject* obj = pool->clone ? pool->pop() : nullptr;
  if (obj) {
    Park(obj);
    GameObjectExtensions::ResetTransform(obj);
    obj->SetActive(true);
  }
  if (callBack) Guarded([&] { callBack(obj); });
  // The reference goes after the callback, so a callback that registers the pool moves the count
  // 1, 2, 1 and the pool is not discarded in between.
  pool->SetRefCount(pool->refCount - 1);
  return false;
}

bool GameObjectPool::WaitCreate::Update() {
  if (completed) return false;
  if (!pool->clone && pool->error.empty() && !pool->destroyed) return true;
  completed = true;
  // The text is empty on success. A pool discarded during its load had its error filled in by
  // Destroy.
  if (callBack) Guarded([&] { callBack(pool->error); });
  return false;
}

void GameObjectPool::Update() {
  if (waitGetObj.empty() && waitCreatePool.empty()) return;
  walking_ = true;
  // Callbacks may append waiters during the walk: list iterators stay valid, and the new entries
  // are reached in the same pass. The torn_ test stops the walk once a callback has torn the owner
  // down.
  for (auto it = waitGetObj.begin(); it != waitGetObj.end() && !torn_;) {
    const bool keep = it->Update();
    it = keep ? std::next(it) : waitGetObj.erase(it);
  }
  for (auto it = waitCreatePool.begin(); it != waitCreatePool.end() && !torn_;) {
    const bool keep = it->Update();
    it = keep ? std::next(it) : waitCreatePool.erase(it);
  }
  walking_ = false;
  if (torn_) {
    waitGetObj.clear();
    waitCreatePool.clear();
  }
}

}  // namespace Game
