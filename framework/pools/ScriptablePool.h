#pragma once
// Two pools that share loaded assets by identifier with a reference count:
// Velmora::ScriptablePool for data assets and Velmora::SpritePool for sprites. Each
// asset is loaded once and never unloaded; the count serves the callers only, goes
// below zero after unbalanced frees, and no entry is ever removed. A failed load stays:
// later loads of that identifier complete at once with the same result. A load that
// gives no object of the type and no error fails with NoObjectError's text; so a wait
// always ends (a sprite's wait too, with no sprite and the error).
// Both pools empty with the world (World::Reset). Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/DataAssets.h"
#include "framework/assets/AssetID.h"
#include "framework/core/Singleton.h"

namespace Velmora {

// Held by shared pointer (its load answers through a weak one).
class ScriptableCache : public std::enable_shared_from_this<ScriptableCache> {
 public:
  int ReferenceCount() const { return referenceCount_; }
  const std::string& Error() const { return error_; }
  void SetError(std::string error);
  void Retain() { ++referenceCount_; }
  int Release() { return --referenceCount_; }
  void LoadObject(const AssetID& id);
  // There is something to hand out: the object, or an error text (set by the load or
  // by anyone). Not the same as the load having ended: the object may be unloaded later,
  // or the error cleared.
  bool HasLoaded() const { return loadedObject_.Get() != nullptr || !error_.empty(); }
  // The load has answered, with the object or an error.
  bool LoadEnded() const { return completed_; }
  // None before the load ends, after a failure, or once the asset was unloaded.
  Engine::ScriptableObject* GetObject() const { return loadedObject_.Get(); }

 private:
  Engine::Ref<Engine::ScriptableObject> loadedObject_;
  int referenceCount_ = 0;
  std::string error_;
  bool completed_ = false;
};

class WaitLoadScriptable {
 public:
  explicit WaitLoadScriptable(std::shared_ptr<ScriptableCache> cache) : cache_(std::move(cache)) {}
  bool keepWaiting();
  bool IsDone() { return !keepWaiting(); }
  Engine::ScriptableObject* LoadedObject() const { return loaded_.Get(); }
  void SetLoadedObject(Engine::ScriptableObject* obj) {
    loaded_ = Engine::Ref<Engine::ScriptableObject>(obj);
  }
  const std::string& Error() const { return cache_->Error(); }

 private:
  std::shared_ptr<ScriptableCache> cache_;
  Engine::Ref<Engine::ScriptableObject> loaded_;
};

class ScriptablePool : public Singleton<ScriptablePool> {
 public:
  std::shared_ptr<WaitLoadScriptable> Load(const AssetID& id);
  // Waited on by a task of the frame scheduler; complete gets the asset, or none.
  void Load(const AssetID& id, std::function<void(Engine::ScriptableObject*)> complete);
  void Free(const AssetID& id);
  const ScriptableCache* Find(const AssetID& id) const;

 private:
  friend class Singleton<ScriptablePool>;
  ScriptablePool();
  std::unordered_map<AssetID, std::shared_ptr<ScriptableCache>, AssetIDHash> caches_;
};

struct SpriteRef {
  Engine::Ref<Engine::Sprite> sprite;  // none until loaded
  int referenceCount = 0;
  std::string error;  // why no sprite came; empty while loading and after success
  bool completed = false;
};

class WaitLoadSprite {
 public:
  explicit WaitLoadSprite(std::shared_ptr<SpriteRef> entry) : entry_(std::move(entry)) {}
  bool keepWaiting();
  bool IsDone() { return !keepWaiting(); }
  Engine::Sprite* LoadedObject() const { return loaded_.Get(); }
  void SetLoadedObject(Engine::Sprite* s) { loaded_ = Engine::Ref<Engine::Sprite>(s); }
  const std::string& Error() const { return entry_->error; }

 private:
  std::shared_ptr<SpriteRef> entry_;
  Engine::Ref<Engine::Sprite> loaded_;
};

class SpritePool : public Singleton<SpritePool> {
 public:
  std::shared_ptr<WaitLoadSprite> Load(const AssetID& id);
  // complete gets the sprite, or none when it never comes.
  void Load(const AssetID& id, std::function<void(Engine::Sprite*)> complete);
  void Free(const AssetID& id);
  const SpriteRef* Find(const AssetID& id) const;

 private:
  friend class Singleton<SpritePool>;
  SpritePool();
  std::unordered_map<AssetID, std::shared_ptr<SpriteRef>, AssetIDHash> entries_;
};

}  // namespace Velmora
