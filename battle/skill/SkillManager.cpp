/*
 * Takes a skill name from request to usable asset: Register starts the load, OnLoaded sorts
 * success from failure, ResolveReferences waits for the flyer templates and materials the document
 * names, and Complete prepares the asset and publishes it in its entry. A name whose load fails
 * shares one default asset with the other failures, counted separately from the names' own
 * references. Lowering a count frees nothing; entries go only in UnloadUnusedRef. The rest
 * forwards calls from the skill machinery to whichever script callbacks are assigned, with a
 * harmless result when one is not.
 */
#include "battle/skill/SkillManager.h"

#include <cstdint>

#include "battle/skill/SkillAssetJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "framework/assets/ResManager.h"
#include "framework/logging/LogSystem.h"
#include "framework/pools/ListPool.h"
#include "shell/camera/CameraNoise.h"

namespace Game {

namespace {

const Velmora::Logger& Log() { return Velmora::LogSystem::GetLogger("SkillManager"); }

// Borrowed pointer. ResetStatics leaves it in place, since it clears only the assigned callbacks.
SkillManager::ScriptFunctions* g_scriptFunctions = nullptr;

// The bool exists only so that its initializer runs during static initialization, before any
// caller needs the hooks. The camera source looks the callback up on each call, so one assigned or
// cleared later takes effect without hooking again.
const bool g_resetHook = [] {
  Engine::World::AddResetHook([] { SkillManager::ResetStatics(); });
  // The camera helpers' noise switch reaches the battle's virtual camera through us.
  NoiseSwitch::VirtualCameraSource() = [] { return SkillManager::GetVirtualCamera(); };
  return true;
}();

}  // namespace

SkillManager::AssetLoader SkillManager::DefaultLoader() {
  return [](const Velmora::AssetID& id, std::type_index type,
            std::function<void(Engine::Object*, const std::string&)> done) {
    ResManager::LoadObjectByAssetID(id, type, std::move(done));
  };
}

// Returned by reference so that a caller can replace it. Register and ResolveReferences both go
// through it, so a replacement serves the skill documents as well as the assets they name.
SkillManager::AssetLoader& SkillManager::Loader() {
  static AssetLoader loader = DefaultLoader();
  return loader;
}

SkillManager::SkillManager() { SkillAssetJson::RegisterDataAssetType(); }

SkillManager::~SkillManager() = default;

void SkillManager::ResetStatics() {
  GetAnchorPosDel = nullptr;
  PlayAnimDel = nullptr;
  PlayCompleteDel = nullptr;
  HitEventDel = nullptr;
  BeginFlyerPathDel = nullptr;
  GetVirtualCameraDel = nullptr;
  GetGameObjectByIndexDel = nullptr;
}

// ---------------------------------------------------------------- registry

void SkillManager::Register(const std::string& assetId) {
  // A known name only gains a reference, even while its load is still running or after its count
  // fell to zero, so no second load starts.
  if (auto it = assets_.find(assetId); it != assets_.end()) {
    it->second.RefIncre();
    return;
  }
  AssetRef& ref = assets_[assetId];
  ref.refCount = 1;
  // The serial is stored before the loader is called because the answer may come inside that call,
  // and Complete compares it with the entry. The weak life_ handle keeps a late answer from
  // touching a destroyed manager through the captured pointer.
  const unsigned serial = ref.loadSerial_ = ++nextSerial_;
  std::weak_ptr<int> life = life_;
  Loader()(ResManager::SkillAssetIdToAssetId(assetId), typeid(SkillAsset),
           [this, life, assetId, serial](Engine::Object* obj, const std::string& error) {
             if (!life.expired()) OnLoaded(assetId, serial, obj, error);
           });
}

void SkillManager::OnLoaded(const std::string& assetId, unsigned serial, Engine::Object* obj,
                            const std::string& error) {
  auto* asset = dynamic_cast<SkillAsset*>(obj);
  if (!error.empty() || !asset) {
    // A load that answers with nothing is as much a failure as one that says why.
    const Velmora::AssetID id = ResManager::SkillAssetIdToAssetId(assetId);
    const std::string why = !error.empty() ? error
                            : obj          ? "not a skill asset: " + id.BundleName() + ":" + id.AssetName()
                                           : "no asset " + id.BundleName() + ":" + id.AssetName();
    Log().LogError("SkillManager::Register Asset Load ERROR:{0}", why);
    Complete(assetId, serial, defaultAsset.Get(), true);
    return;
  }
  ResolveReferences(assetId, serial, asset);
}

void SkillManager::ResolveReferences(const std::string& assetId, unsigned serial, SkillAsset* asset) {
  // Flyer templates and materials are identifiers in the document; the asset completes
  // once each has answered (an unresolved one stays null, logged).
  struct Pending {
    int left = 1;  // one for the walk itself
  };
  auto pending = std::make_shared<Pending>();
  std::weak_ptr<int> life = life_;
  Engine::Ref<SkillAsset> keep(asset);
  // Runs once for each answer and once for the walk. With two flyers and one material, left climbs
  // from 1 to 4 and the fourth call completes the asset. Without the walk's own share, a loader
  // answering at once would bring it to zero after the first reference.
  auto done = [this, life, pending, assetId, serial, keep] {
    if (--pending->left > 0 || life.expired()) return;
    Complete(assetId, serial, keep.Get(), false);
  };
  auto load = [&](const Velmora::AssetID& id, std::type_index type, auto assign) {
    // An empty identifier is no reference: nothing is loaded, counted or logged.
    if (id.IsEmpty()) return;
    ++pending->left;
    Loader()(id, type, [id, assetId, assign, done](Engine::Object* o, const std::string& error) {
      if (!assign(o))
        Log().LogError("SkillAsset {0}: unresolved reference {1}:{2} {3}", assetId, id.BundleName(),
                       id.AssetName(), error);
      // Called after a failed assignment too, otherwise one missing reference would keep the whole
      // asset from completing.
      done();
    });
  };
  for (auto& f : asset->flyers) {
    Engine::Ref<SkillAsset> owner(asset);
    SkillFeatureFlyer* feature = &f;
    // The raw feature pointer points into the asset's own list, so it is written only while owner
    // shows the asset alive. The list must not be resized while loads are pending.
    load(f.flyerId, typeid(Engine::GameObject), [owner, feature](Engine::Object* o) {
      auto* go = dynamic_cast<Engine::GameObject*>(o);
      if (owner) feature->flyer = Engine::Ref<Engine::GameObject>(go);
      return go != nullptr;
    });
  }
  if (asset->materials)
    for (auto& m : *asset->materials) {
      Engine::Ref<SkillAsset> owner(asset);
      SkillFeatureMaterial* feature = &m;
      load(m.materialId, typeid(Engine::Material), [owner, feature](Engine::Object* o) {
        auto* mat = dynamic_cast<Engine::Material*>(o);
        if (owner) feature->material = Engine::Ref<Engine::Material>(mat);
        return mat != nullptr;
      });
    }
  done();
}

void SkillManager::Complete(const std::string& assetId, unsigned serial, SkillAsset* asset, bool isDefault) {
  auto it = assets_.find(assetId);
  if (it == assets_.end() || it->second.loadSerial_ != serial) return;  // unregistered and removed meanwhile
  AssetRef& ref = it->second;
  if (isDefault) {
    if (!asset) return;  // no default: the name stays without an asset
    // One default serves every failed name: prepared once, disposed with its last user.
    if (!defaultInited_) {
      asset->Init();
      defaultInited_ = true;
    }
    ++defaultUsers_;
    ref.usesDefault_ = true;
  } else {
    asset->Init();
  }
  // Set last, after Init has been called, so GetAsset and CheckRegistered never see an asset whose
  // preparation has not been started.
  ref.SetAsset(asset);
}

void SkillManager::Unregister(const std::string& assetId) {
  if (auto it = assets_.find(assetId); it != assets_.end()) it->second.RefProg();
}

// True once the asset is present and each feature reports Inited; an asset without features is
// ready at once. The reference count plays no part, so an unreferenced name stays ready until it
// is unloaded.
bool SkillManager::CheckRegistered(const std::string& assetId) const {
  auto it = assets_.find(assetId);
  if (it == assets_.end()) return false;
  const SkillAsset* asset = it->second.GetAsset();
  if (!asset) return false;
  bool ready = true;
  asset->ForeachFeature([&ready](const SkillFeature& f, int) { ready = ready && f.Inited(); });
  return ready;
}

SkillAsset* SkillManager::GetAsset(const std::string& assetId) const {
  auto it = assets_.find(assetId);
  return it == assets_.end() ? nullptr : it->second.GetAsset();
}

const SkillManager::AssetRef* SkillManager::FindRef(const std::string& assetId) const {
  auto it = assets_.find(assetId);
  return it == assets_.end() ? nullptr : &it->second;
}

void SkillManager::DisposeEntry(AssetRef& ref) {
  SkillAsset* asset = ref.GetAsset();
  if (!asset) return;
  if (!ref.usesDefault_) {
    asset->Dispose();
    return;
  }
  // With three failed names, the first two disposals only lower the count to 1 and the third
  // disposes the default. Clearing defaultInited_ then lets a later failure prepare it again.
  if (--defaultUsers_ > 0) return;  // other failed names still use it
  defaultUsers_ = 0;
  if (defaultInited_) asset->Dispose();
  defaultInited_ = false;
}

void SkillManager::UnloadUnusedRef() {
  // Names are gathered first because erasing inside the loop over the map would invalidate its
  // iterator. Entries without an asset are passed over, so a load still running finds its entry
  // when it completes.
  std::vector<std::string> unused;
  for (const auto& [name, ref] : assets_)
    if (ref.refCount <= 0 && ref.GetAsset()) unused.push_back(name);
  for (const auto& name : unused) {
    auto it = assets_.find(name);
    if (it == assets_.end()) continue;
    DisposeEntry(it->second);
    assets_.erase(it);
  }
}

// ---------------------------------------------------------------- callbacks

std::vector<Engine::Transform*> SkillManager::GetAnchorPos(SkillPlayParam* param, int anchor, bool& attach) {
  attach = false;
  if (!GetAnchorPosDel) return {};
  auto list = ListPool<Engine::Ref<Engine::Transform>>::Get();
  SkillAnchorList anchors;
  // Lends the pooled list's storage to the callback; the second swap hands it back, with any
  // growth, before the release.
  anchors.items.swap(*list);
  attach = GetAnchorPosDel(param, anchor, &anchors);
  std::vector<Engine::Transform*> out;
  out.reserve(anchors.items.size());
  for (const auto& t : anchors.items)
    if (Engine::Transform* live = t.Get()) out.push_back(live);  // null and destroyed anchors are skipped
  anchors.items.swap(*list);
  ListPool<Engine::Ref<Engine::Transform>>::Release(list);
  return out;
}

void SkillManager::PlayAnim(Engine::Animator* animator, const std::string& name) {
  if (PlayAnimDel) PlayAnimDel(animator, name);
}

void SkillManager::OnSkillPlayComplete(SkillAssetPlayer* player) {
  if (PlayCompleteDel) PlayCompleteDel(player);
}

void SkillManager::OnHitEventTrigger(int hitter, int behitter) {
  if (HitEventDel) HitEventDel(hitter, behitter);
}

// Without the callback nothing installs UpdatePathDel here, and SkillFlyerPath::UpdatePath returns
// at once while that is empty.
void SkillManager::BeginFlyerPath(SkillFlyerPath* path, SkillPlayParam* param, SkillFeatureInst* inst) {
  if (BeginFlyerPathDel) BeginFlyerPathDel(path, param, inst);
}

Engine::Camera* SkillManager::GetVirtualCamera() {
  return GetVirtualCameraDel ? GetVirtualCameraDel() : nullptr;
}

Engine::GameObject* SkillManager::GetGameObjectByIndex(int index) {
  return GetGameObjectByIndexDel ? GetGameObjectByIndexDel(index) : nullptr;
}

// Skill 12, attacker 3 and event 4 give 120304. The parts stay separable only while eventType is 0
// to 99 and attackerIdx is 0 to 99; beyond that they carry into the next field.
int SkillManager::SkillEventHitter(int skillId, int attackerIdx, int eventType) {
  // Computed in 64 bits and wrapped to 32, so large skill numbers give a defined value.
  const std::int64_t v = std::int64_t{skillId} * 10000 + std::int64_t{attackerIdx} * 100 + eventType;
  // Skill 300000 with zeros gives 3000000000, which wraps to -1294967296, so a hitter can be
  // negative.
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

void SkillManager::TriggerSkillEvent(int skillId, int attackerIdx, int eventType, int targetIdx) {
  OnHitEventTrigger(SkillEventHitter(skillId, attackerIdx, eventType), targetIdx);
}

// The callbacks must accept these placeholder arguments: a null parameter with anchor -1, and a
// null animator with an empty name. Whatever they return or add to the list is dropped.
void SkillManager::WarmUpLuaFuncs() {
  if (GetAnchorPosDel) {
    SkillAnchorList anchors;
    GetAnchorPosDel(nullptr, -1, &anchors);
  }
  if (PlayAnimDel) PlayAnimDel(nullptr, std::string());
}

void SkillManager::SetScriptFunctions(ScriptFunctions* functions) { g_scriptFunctions = functions; }

SkillManager::ScriptFunctions* SkillManager::GetScriptFunctions() { return g_scriptFunctions; }

}  // namespace Game
