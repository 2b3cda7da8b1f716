/*
 * Keeps one entry per template identifier in a map and hands each caller a wait object on it. The
 * first Load of an identifier starts the asset load. The loader's answer fills in the entry with
 * an object or an error, and waits read the result from there. Free only lowers the count and
 * stamps the time, while a repeating timer later drops entries that have stayed unreferenced long
 * enough. Each Load needs its own Free, whether or not the load succeeded.
 */
#include "framework/pools/PrefabPool.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/World.h"
#include "framework/logging/LogSystem.h"
#include "framework/pools/FrameworkPoolLoader.h"
#include "framework/schedule/Scheduler.h"

namespace Velmora {
namespace {

const Logger& Log() { return LogSystem::GetLogger("PrefabPool"); }

Engine::Routine WaitAndComplete(std::shared_ptr<WaitLoadPrefab> wait,
                                std::function<void(Engine::GameObject*)> complete) {
  // The wait copies its error and object out of the entry in keepWaiting, so both are read only
  // once the wait has ended.
  co_await wait;
  if (!wait->Error().empty()) {
    Log().LogError(wait->Error());
    if (complete) complete(nullptr);
    co_return;
  }
  if (complete) complete(wait->LoadedObject());
}

}  // namespace

void PoolStrategy::RegisterComponentType() {
  static const bool once = [] {
    Engine::ComponentRegistry::Register<PoolStrategy>("Velmora.PoolStrategy")
        .Field("prefabReleaseAfterFree", &PoolStrategy::prefabReleaseAfterFree)
        .Field("instanceReleaseAfterFree", &PoolStrategy::instanceReleaseAfterFree)
        .Field("instancePoolCount", &PoolStrategy::instancePoolCount)
        .Field("lastFreeTime", &PoolStrategy::lastFreeTime);
    return true;
  }();
  (void)once;
}

bool WaitLoadPrefab::keepWaiting() {
  if (!entry_->error.empty()) {
    error_ = entry_->error;
    return false;
  }
  if (Engine::GameObject* t = entry_->templateObject.Get()) {
    loaded_ = Engine::Ref<Engine::GameObject>(t);
    return false;
  }
  return true;
}

PrefabPool::PrefabPool() {
  PoolStrategy::RegisterComponentType();
  // Registered in the constructor, so the pool hooks into world resets as soon as it is first
  // used.
  Engine::World::AddResetHook([] { Instance().Clear(); });
}

std::shared_ptr<WaitLoadPrefab> PrefabPool::Load(const AssetID& id) {
  // Clear drops the timer, so the first Load after a reset starts a new one here.
  if (!sweepTimer_) sweepTimer_ = RepeatedTimer::Repeat(kSweepInterval, [this] { Sweep(); });
  auto& entry = entries_[id];
  if (!entry) {
    entry = std::make_shared<PrefabPoolEntry>();
    StartLoad(id, entry);
  }
  ++entry->referenceCount;
  return std::make_shared<WaitLoadPrefab>(entry);
}

void PrefabPool::Load(const AssetID& id, std::function<void(Engine::GameObject*)> complete) {
  // Load(id) runs before the task starts, so the reference is already taken when this returns. The
  // callback's owner still has to call Free.
  Scheduler::RunCoroutine(WaitAndComplete(Load(id), std::move(complete)));
}

void PrefabPool::StartLoad(const AssetID& id, const std::shared_ptr<PrefabPoolEntry>& entry) {
  // A weak pointer keeps a pending load from holding a removed entry alive. A wait still in use
  // does own the entry, so the answer reaches that wait even after the pool was emptied.
  std::weak_ptr<PrefabPoolEntry> weak = entry;
  FrameworkPoolLoader()(id, typeid(Engine::GameObject),
                        [weak, id](Engine::Object* obj, const std::string& error) {
                          auto e = weak.lock();
                          if (!e) return;  // the pool was emptied meanwhile
                          if (!error.empty()) {
                            e->error = error;
                            return;
                          }
                          auto* go = dynamic_cast<Engine::GameObject*>(obj);
                          if (!go || !go->IsAlive()) {
                            e->error = NoObjectError(id, "GameObject");
                            return;
                          }
                          e->templateObject = Engine::Ref<Engine::GameObject>(go);
                          // A template without the component leaves this null, and Sweep then
                          // never drops its entry.
                          e->strategy = Engine::Ref<PoolStrategy>(go->GetComponent<PoolStrategy>());
                        });
}

void PrefabPool::Free(const AssetID& id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  PrefabPoolEntry& e = *it->second;
  // Stamped only on the drop from 1 to 0, so the release delay counts from the last user's Free.
  if (e.referenceCount == 1) e.lastFreeTime = static_cast<float>(PoolNow());
  --e.referenceCount;
}

const PrefabPoolEntry* PrefabPool::Find(const AssetID& id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.get();
}

// An entry freed at 100 s with a delay of 120 s survives a sweep at 215 s, since 220 < 215 is
// false, and goes at 225 s. A Load in between raises the count and keeps it.
void PrefabPool::Sweep() {
  const double now = PoolNow();
  for (const auto& [id, e] : entries_) {
    const PoolStrategy* s = e->strategy.Get();
    if (s && e->referenceCount == 0 && e->lastFreeTime + s->prefabReleaseAfterFree < now)
      dropList_.push_back(id);
  }
  // Erased in a second pass, because erasing inside the range loop would invalidate its iterator.
  for (const AssetID& id : dropList_) entries_.erase(id);
  dropList_.clear();
}

void PrefabPool::Clear() {
  entries_.clear();
  dropList_.clear();
  if (sweepTimer_) sweepTimer_->Dispose();
  sweepTimer_.reset();
}

}  // namespace Velmora
