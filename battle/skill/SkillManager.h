#pragma once
// The hinge between the skill machinery and the battle scripts: a reference-counted
// registry of loaded skill assets keyed by skill asset name (each prepared after its
// load, disposed on request once unreferenced), and the static callbacks the scripts
// assign so the machinery can ask where to put things, which object an index means,
// which camera to use and how to play an animation, and can report hits, flyer starts
// and completed plays. A component singleton. Main thread only; loads complete through
// the asset system's callbacks on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "battle/skill/SkillAsset.h"
#include "battle/skill/SkillFlyerPath.h"
#include "battle/skill/SkillPlayParam.h"
#include "engine/core/Transform.h"
#include "framework/core/ComponentSingleton.h"

namespace Engine {
class Animator;
class Camera;
}  // namespace Engine

namespace Game {

class SkillAssetPlayer;
class SkillFeatureInst;

// The list the anchor callback fills with anchor transforms (pooled, reused). Entries
// are handles: an anchor destroyed before the query returns reads as null and is skipped.
class SkillAnchorList {
 public:
  std::vector<Engine::Ref<Engine::Transform>> items;
  void Add(Engine::Transform* t) { items.emplace_back(t); }
  void Clear() { items.clear(); }
  int Count() const { return static_cast<int>(items.size()); }
  Engine::Transform* Get(int i) const {
    return i >= 0 && i < Count() ? items[static_cast<std::size_t>(i)].Get() : nullptr;
  }
};

class SkillManager final : public ComponentSingleton<SkillManager> {
 public:
  using GetAnchorPosDelegate = std::function<bool(SkillPlayParam*, int, SkillAnchorList*)>;
  using PlayAnimDelegate = std::function<void(Engine::Animator*, std::string)>;
  using PlayCompleteDelegate = std::function<void(SkillAssetPlayer*)>;
  using HitEventDelegate = std::function<void(int, int)>;
  using BeginFlyerPathDelegate = std::function<void(SkillFlyerPath*, SkillPlayParam*, SkillFeatureInst*)>;
  // The battle's virtual camera: the stand-in has no virtual-camera package, so the
  // scripts hand over the camera the battle drives.
  using GetVirtualCameraDelegate = std::function<Engine::Camera*()>;
  using GetGameObjectByIndexDelegate = std::function<Engine::GameObject*(int)>;

  class AssetRef {
   public:
    int RefIncre() { return ++refCount; }
    int RefProg() { return --refCount; }
    int RefCount() const { return refCount; }
    SkillAsset* GetAsset() const { return asset.Get(); }
    void SetAsset(SkillAsset* a) { asset = Engine::Ref<SkillAsset>(a); }

   private:
    friend class SkillManager;
    Engine::Ref<SkillAsset> asset;
    int refCount = 0;
    unsigned loadSerial_ = 0;  // the load whose completion applies
    bool usesDefault_ = false;
  };

  // The seam to the asset system for skill documents and the assets they name: loads
  // and answers once with the object or an error text. Tests put a fake in its place.
  using AssetLoader = std::function<void(const Velmora::AssetID& id, std::type_index type,
                                         std::function<void(Engine::Object*, const std::string&)> done)>;
  static AssetLoader& Loader();
  static AssetLoader DefaultLoader();

  SkillManager();
  ~SkillManager() override;

  // Stands in for an asset that fails to load; set by the authors.
  Engine::Ref<SkillAsset> defaultAsset;

  void Register(const std::string& assetId);
  void Unregister(const std::string& assetId);
  bool CheckRegistered(const std::string& assetId) const;
  SkillAsset* GetAsset(const std::string& assetId) const;
  void UnloadUnusedRef();
  // Registry entries, for tests and tools.
  const AssetRef* FindRef(const std::string& assetId) const;
  int RefCount() const { return static_cast<int>(assets_.size()); }

  // Callbacks the battle scripts assign; each may be unset.
  static inline GetAnchorPosDelegate GetAnchorPosDel;
  static inline PlayAnimDelegate PlayAnimDel;
  static inline PlayCompleteDelegate PlayCompleteDel;
  static inline HitEventDelegate HitEventDel;
  static inline BeginFlyerPathDelegate BeginFlyerPathDel;
  static inline GetVirtualCameraDelegate GetVirtualCameraDel;
  static inline GetGameObjectByIndexDelegate GetGameObjectByIndexDel;

  // The anchors of `anchor` for a play; empty and attach false without the callback.
  static std::vector<Engine::Transform*> GetAnchorPos(SkillPlayParam* param, int anchor, bool& attach);
  static void PlayAnim(Engine::Animator* animator, const std::string& name);
  static void OnSkillPlayComplete(SkillAssetPlayer* player);
  static void OnHitEventTrigger(int hitter, int behitter);
  static void BeginFlyerPath(SkillFlyerPath* path, SkillPlayParam* param, SkillFeatureInst* inst);
  static Engine::Camera* GetVirtualCamera();
  static Engine::GameObject* GetGameObjectByIndex(int index);
  // A hit event with hitter skillId*10000 + attackerIdx*100 + eventType (wrapping as a
  // 32-bit value) and behitter targetIdx.
  static void TriggerSkillEvent(int skillId, int attackerIdx, int eventType, int targetIdx);
  static int SkillEventHitter(int skillId, int attackerIdx, int eventType);
  // Crosses into the scripts once so that the first real calls are not the first.
  static void WarmUpLuaFuncs();
  // Forgets every callback (a fresh world, a closed Lua state).
  static void ResetStatics();

  // The battle scripts' functions that the Lua-function feature calls by name. The
  // binding implements it over the scripts' table "BattleLuaFunction" and installs it
  // at start-up; while none is installed nothing is called.
  class ScriptFunctions {
   public:
    virtual ~ScriptFunctions() = default;
    // Calls the function `name` with (param, params, source, self, index). The error
    // text when it failed (a missing function fails), empty otherwise.
    virtual std::string Call(const std::string& name, SkillPlayParam* param,
                             const std::vector<std::string>& params, SkillFeatureInst* source,
                             SkillFeatureInst* self, int index) = 0;
  };
  // Not owned; it outlives every play. Null for none.
  static void SetScriptFunctions(ScriptFunctions* functions);
  static ScriptFunctions* GetScriptFunctions();

 private:
  void OnLoaded(const std::string& assetId, unsigned serial, Engine::Object* obj, const std::string& error);
  void Complete(const std::string& assetId, unsigned serial, SkillAsset* asset, bool isDefault);
  void ResolveReferences(const std::string& assetId, unsigned serial, SkillAsset* asset);
  void DisposeEntry(AssetRef& ref);

  std::unordered_map<std::string, AssetRef> assets_;
  unsigned nextSerial_ = 0;
  bool defaultInited_ = false;
  int defaultUsers_ = 0;  // names using the default asset
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Game
