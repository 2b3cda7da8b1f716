#pragma once
// The framework's pool of object templates: Velmora::PrefabPool keeps loaded templates
// by asset identifier with a reference count and forgets a template some time after
// its count reached zero (the asset itself is left to the asset system). A template's
// Velmora::PoolStrategy component sets that time and the limits of its instances
// (Velmora::GameObjectPool); instances carry their own copy.
//
// The sweep runs every 10 seconds of game time and compares real time since start-up
// (FrameworkPoolClock), so a pause of game time stops the sweeps but not their clock.
// A failed load stays in the map: every later Load ends at once with the same error.
// A load that gives no scene object and no error fails with NoObjectError's text.
// The pool empties with the world (World::Reset). Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/assets/AssetID.h"
#include "framework/core/Singleton.h"
#include "framework/schedule/Timer.h"

namespace Velmora {

// On a template (and on each instance, as its copy).
class PoolStrategy final : public Engine::MonoBehaviour {
 public:
  float prefabReleaseAfterFree = 120;   // seconds an unreferenced template stays pooled
  float instanceReleaseAfterFree = 60;  // seconds a parked instance stays parked
  int instancePoolCount = 5;            // the most instances a cache parks
  float lastFreeTime = 0;               // real time when this instance was last parked

  float PrefabReleaseAfterFree() const { return prefabReleaseAfterFree; }
  float InstanceReleaseAfterFree() const { return instanceReleaseAfterFree; }
  int InstancePoolCount() const { return instancePoolCount; }
  float LastFreeTime() const { return lastFreeTime; }
  void SetLastFreeTime(float t) { lastFreeTime = t; }

  // Names the type (and its fields) for templates: "Velmora.PoolStrategy".
  static void RegisterComponentType();
};

struct PrefabPoolEntry {
  Engine::Ref<Engine::GameObject> templateObject;  // none until loaded
  int referenceCount = 0;
  Engine::Ref<PoolStrategy> strategy;  // the template's, when it has one
  float lastFreeTime = -1;             // real time when the count last dropped from 1 to 0
  std::string error;                   // the load error; empty while loading or after success
};

// Waited on by a step-wise task until the template is loaded or has failed.
class WaitLoadPrefab {
 public:
  explicit WaitLoadPrefab(std::shared_ptr<PrefabPoolEntry> entry) : entry_(std::move(entry)) {}
  bool keepWaiting();
  bool IsDone() { return !keepWaiting(); }
  Engine::GameObject* LoadedObject() const { return loaded_.Get(); }
  void SetLoadedObject(Engine::GameObject* obj) { loaded_ = Engine::Ref<Engine::GameObject>(obj); }
  const std::string& Error() const { return error_; }
  void SetError(std::string error) { error_ = std::move(error); }
  const std::shared_ptr<PrefabPoolEntry>& Entry() const { return entry_; }

 private:
  std::shared_ptr<PrefabPoolEntry> entry_;
  Engine::Ref<Engine::GameObject> loaded_;
  std::string error_;
};

class PrefabPool : public Singleton<PrefabPool> {
 public:
  static constexpr float kSweepInterval = 10;

  // Takes one reference on the entry, creating it and starting its load when new.
  std::shared_ptr<WaitLoadPrefab> Load(const AssetID& id);
  // The same, waited on by a task of the frame scheduler: complete gets the template,
  // or none after an error (logged at error severity on the logger "PrefabPool").
  void Load(const AssetID& id, std::function<void(Engine::GameObject*)> complete);
  // Gives one reference back, when the entry exists.
  void Free(const AssetID& id);

  const PrefabPoolEntry* Find(const AssetID& id) const;
  std::size_t Count() const { return entries_.size(); }

 private:
  friend class Singleton<PrefabPool>;
  PrefabPool();
  void StartLoad(const AssetID& id, const std::shared_ptr<PrefabPoolEntry>& entry);
  void Sweep();
  void Clear();

  std::unordered_map<AssetID, std::shared_ptr<PrefabPoolEntry>, AssetIDHash> entries_;
  std::vector<AssetID> dropList_;
  // Started by the first Load after construction or a world reset; a reset empties the
  // scheduler's frame event, and with it the timer.
  std::shared_ptr<RepeatedTimer> sweepTimer_;
};

}  // namespace Velmora
