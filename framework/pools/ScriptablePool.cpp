/*
 * Shares data assets and sprites by identifier through two pools built alike: the first Load
 * creates an entry and starts its load, and later ones only raise the count. The loader's answer
 * marks the entry completed, and the wait objects watch that mark. Free never removes an entry, so
 * Load, Free, Load gives counts 1, 0, 1 with a single request to the loader. Only a world reset
 * empties the maps.
 */
#include "framework/pools/ScriptablePool.h"

#include "engine/core/World.h"
#include "framework/pools/FrameworkPoolLoader.h"
#include "framework/schedule/Scheduler.h"

namespace Velmora {
namespace {

// Serves both pools. The callback gets only the object, so a caller that needs the reason for a
// null reads it from the entry through Find.
template <class Wait, class T>
Engine::Routine WaitAndComplete(std::shared_ptr<Wait> wait, std::function<void(T*)> complete) {
  co_await wait;
  if (complete) complete(wait->LoadedObject());
}

}  // namespace

// --- data assets ---------------------------------------------------------------

void ScriptableCache::SetError(std::string error) { error_ = std::move(error); }

// weak_from_this needs a shared pointer to own this object already. Without one the weak pointer
// is empty and the answer would be dropped.
void ScriptableCache::LoadObject(const AssetID& id) {
  std::weak_ptr<ScriptableCache> weak = weak_from_this();
  FrameworkPoolLoader()(id, typeid(Engine::ScriptableObject),
                        [weak, id](Engine::Object* obj, const std::string& error) {
                          auto self = weak.lock();
                          if (!self) return;  // the pool was emptied meanwhile
                          // Set before the outcome is looked at, so success, a reported error and
                          // a missing object all end the waits.
                          self->completed_ = true;
                          auto* asset = dynamic_cast<Engine::ScriptableObject*>(obj);
                          // A reported error wins even when an object came with it; the object is
                          // then ignored.
                          if (!error.empty()) {
                            self->error_ = error;
                          } else if (Engine::IsNull(asset)) {
                            self->error_ = NoObjectError(id, "ScriptableObject");
                          } else {
                            self->loadedObject_ = Engine::Ref<Engine::ScriptableObject>(asset);
                          }
                        });
}

// An error text set through SetError also ends the wait, even before the load has answered; the
// object is then null.
bool WaitLoadScriptable::keepWaiting() {
  // An ended load ends every wait, even once its object is gone or its error cleared:
  // nothing would answer a wait that went on.
  if (!cache_->HasLoaded() && !cache_->LoadEnded()) return true;
  // Read afresh on each call that finds the load ended, so it may be null after a failure or once
  // the asset was unloaded.
  loaded_ = Engine::Ref<Engine::ScriptableObject>(cache_->GetObject());
  return false;
}

ScriptablePool::ScriptablePool() {
  Engine::World::AddResetHook([] { Instance().caches_.clear(); });
}

std::shared_ptr<WaitLoadScriptable> ScriptablePool::Load(const AssetID& id) {
  auto& cache = caches_[id];
  if (cache) {
    cache->Retain();
  } else {
    cache = std::make_shared<ScriptableCache>();
    // The cache is already held by the map here, which LoadObject relies on.
    cache->LoadObject(id);
    cache->Retain();
  }
  return std::make_shared<WaitLoadScriptable>(cache);
}

void ScriptablePool::Load(const AssetID& id, std::function<void(Engine::ScriptableObject*)> complete) {
  Scheduler::RunCoroutine(WaitAndComplete(Load(id), std::move(complete)));
}

void ScriptablePool::Free(const AssetID& id) {
  if (auto it = caches_.find(id); it != caches_.end()) it->second->Release();
}

// Leaves the count alone. The pool owns the result, which stays valid until a world reset unless a
// wait also holds it.
const ScriptableCache* ScriptablePool::Find(const AssetID& id) const {
  auto it = caches_.find(id);
  return it == caches_.end() ? nullptr : it->second.get();
}

// --- sprites -------------------------------------------------------------------

bool WaitLoadSprite::keepWaiting() {
  // Tests only the completed mark, so changing the error text does not end a sprite's wait.
  if (!entry_->completed) return true;
  loaded_ = Engine::Ref<Engine::Sprite>(entry_->sprite.Get());
  return false;
}

SpritePool::SpritePool() {
  Engine::World::AddResetHook([] { Instance().entries_.clear(); });
}

std::shared_ptr<WaitLoadSprite> SpritePool::Load(const AssetID& id) {
  auto& entry = entries_[id];
  if (!entry) {
    entry = std::make_shared<SpriteRef>();
    // The pending load does not own the entry. After a reset the answer is dropped unless a wait
    // still holds the entry, and it cannot touch a new entry made for the same identifier.
    std::weak_ptr<SpriteRef> weak = entry;
    FrameworkPoolLoader()(id, typeid(Engine::Sprite),
                          [weak, id](Engine::Object* obj, const std::string& error) {
                            auto e = weak.lock();
                            if (!e) return;  // the pool was emptied meanwhile
                            e->completed = true;
                            auto* sprite = dynamic_cast<Engine::Sprite*>(obj);
                            if (!error.empty()) {
                              e->error = error;
                            } else if (Engine::IsNull(sprite)) {
                              e->error = NoObjectError(id, "Sprite");
                            } else {
                              e->sprite = Engine::Ref<Engine::Sprite>(sprite);
                            }
                          });
  }
  // Counted for new and existing entries alike, including those whose load failed.
  ++entry->referenceCount;
  return std::make_shared<WaitLoadSprite>(entry);
}

void SpritePool::Load(const AssetID& id, std::function<void(Engine::Sprite*)> complete) {
  Scheduler::RunCoroutine(WaitAndComplete(Load(id), std::move(complete)));
}

void SpritePool::Free(const AssetID& id) {
  // An unknown identifier is ignored. At zero the sprite stays ready for the next Load.
  if (auto it = entries_.find(id); it != entries_.end()) --it->second->referenceCount;
}

const SpriteRef* SpritePool::Find(const AssetID& id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.get();
}

}  // namespace Velmora
