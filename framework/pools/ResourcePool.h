#pragma once
// One process-wide pool per asset type T (buff assets, materials, animation clips, noise
// settings), keyed by short resource name: registration counts, asynchronous loading,
// and access to the prototype or to instances copied from it. Its cache holds ten
// entries and only evicts those nobody has registered.
//
// Prototypes are owned by the asset system and handed out as non-owning shared
// pointers; instances are copies the pool makes and shares with its users, so an
// instance stays valid in a user's hands even after its entry is evicted.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "framework/assets/ResManager.h"
#include "framework/pools/LRUCache.h"
#include "framework/schedule/KitScheduler.h"

namespace Game {

namespace detail {
// The seam to the asset system, shared by every ResourcePool<T>: loads the asset at a
// path and answers once with the object or an error text.
using ResourceLoader =
    std::function<void(const std::string& path, std::type_index type, ResManager::LoadCallback done)>;
inline ResourceLoader DefaultResourceLoader() {
  return [](const std::string& path, std::type_index type, ResManager::LoadCallback done) {
    ResManager::LoadObject(path, type, std::move(done));
  };
}
inline ResourceLoader& ResourcePoolLoader() {
  static ResourceLoader loader = DefaultResourceLoader();
  return loader;
}
}  // namespace detail

template <class T>
class ResourcePool {
 public:
  using Callback = std::function<void(T* proto)>;
  static constexpr int kCapacity = 10;

  struct Resource {
    Engine::Ref<T> proto;
    int refNum = 0;
    bool failed = false;  // the load reported an error; waits end with none
    std::vector<std::shared_ptr<T>> inactives;
  };
  using ResourcePtr = std::shared_ptr<Resource>;

  static ResourcePool& Instance() {
    auto& instance = Slot();
    if (!instance) instance.reset(new ResourcePool());
    return *instance;
  }
  // A fresh, empty pool (tests).
  static void ResetInstance() { Slot().reset(); }

  virtual ~ResourcePool() = default;

  void Register(const std::string& name, Callback callback = nullptr) {
    if (name.empty()) return;
    ResourcePtr res = cache.Get(name);
    bool counted = false;
    if (!res) {
      res = std::make_shared<Resource>();
      // Counted before it enters the cache, so the eviction its own arrival triggers
      // can never pick it.
      res->refNum = 1;
      counted = true;
      cache.Set(name, res);
      const std::string path = ResManager::NameToAssetBundleName<T>(name);
      if (!path.empty()) {
        detail::ResourcePoolLoader()(path, std::type_index(typeid(T)),
                                     [res](Engine::Object* obj, const std::string& error) {
                                       if (!error.empty() || !dynamic_cast<T*>(obj)) {
                                         res->failed = true;
                                         return;
                                       }
                                       res->proto = Engine::Ref<T>(static_cast<T*>(obj));
                                     });
      } else {
        res->failed = true;  // a type without a path is never loaded
      }
    }
    if (callback) detail::RunKitRoutine(WaitForProto(res, std::move(callback)));
    if (!counted) ++res->refNum;
  }

  void Unregister(const std::string& name) {
    if (ResourcePtr* res = cache.Find(name)) --(*res)->refNum;
  }
  void Unregister(const T* res) {
    if (!Engine::IsNull(res)) Unregister(res->Name());
  }

  // The prototype itself (getInstance false) or a parked or new copy of it.
  bool Get(const std::string& name, std::shared_ptr<T>& res, bool getInstance) {
    res.reset();
    ResourcePtr* entry = cache.Find(name);
    if (!entry || !(*entry)->proto) return false;
    Resource& r = **entry;
    if (!getInstance) {
      res = std::shared_ptr<T>(std::shared_ptr<T>(), r.proto.Get());
      return true;
    }
    if (!r.inactives.empty()) {
      res = std::move(r.inactives.back());
      r.inactives.pop_back();
      return true;
    }
    res = std::make_shared<T>(*r.proto.Get());
    res->SetName(r.proto->Name());
    return true;
  }

  bool ContainsKey(const std::string& name) const {
    if (!cache.ContainsKey(name)) return false;
    // ContainsKey must not reorder the cache, so read the entry without touching it.
    return cache.Peek(name)->get()->proto.Get() != nullptr;
  }

  // Gives back an instance obtained with getInstance true. The prototype, or an object
  // whose name has no entry, changes nothing.
  void Release(const std::shared_ptr<T>& res) {
    if (!res) return;
    beforeRelease(*res);
    ResourcePtr* entry = cache.Find(res->Name());
    if (!entry || (*entry)->proto.Get() == res.get()) return;
    (*entry)->inactives.push_back(res);
  }

  int Count() const { return cache.Count(); }
  int RefCount(const std::string& name) const {
    if (!cache.ContainsKey(name)) return 0;
    return cache.Peek(name)->get()->refNum;
  }
  bool Cached(const std::string& name) const { return cache.ContainsKey(name); }

 protected:
  ResourcePool() : cache(kCapacity, [](const ResourcePtr& r) { return r->refNum <= 0; }) {}
  virtual void beforeRelease(T&) {}

 private:
  static std::unique_ptr<ResourcePool>& Slot() {
    static std::unique_ptr<ResourcePool> instance;
    return instance;
  }
  static Engine::Routine WaitForProto(ResourcePtr res, Callback callback) {
    while (!res->proto && !res->failed) co_await Engine::NextFrame{};
    callback(res->proto.Get());
  }

  LRUCache<std::string, ResourcePtr> cache;
};

}  // namespace Game
