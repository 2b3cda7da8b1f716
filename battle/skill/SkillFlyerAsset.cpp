/*
 * Runs one flyer from its template to its end. Launch clones the template, ties the path's
 * callbacks to the clone and activates it; Start then groups the effect triggers by event and
 * begins the path, and Update moves it on by the flight time. Hits and the path's end may set
 * delayFinish_, which a later Update turns into Finish, while the keep time leads there directly.
 * Begin, hits and Finish pass through OnEvent, which fires the matching effect triggers at once or
 * after their delay. Setup registers the effect pools those triggers draw from.
 */
#include "battle/skill/SkillFlyerAsset.h"

#include <algorithm>

#include "battle/skill/SkillFeatureInst.h"
#include "battle/skill/SkillManager.h"
#include "battle/skill/SkillPlacement.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TrailRenderer.h"
#include "framework/assets/ResManager.h"
#include "framework/logging/LogSystem.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/pools/ListPool.h"
#include "framework/schedule/TimeEvent.h"
#include "shell/world/TransformByTarget.h"

namespace Engine {

// Templates author a flyer's path as {"speedScale", "pathTypeKey", "pathParams"}.
template <>
struct FieldCodec<Game::SkillFlyerPath> {
  // A missing key leaves the field as it was, so defaults survive a partly authored path, and
  // anything but an object changes nothing.
  static void Read(const nlohmann::json& j, Game::SkillFlyerPath& out, const FieldContext& ctx) {
    if (!j.is_object()) return;
    if (auto v = j.find("speedScale"); v != j.end()) FieldCodec<float>::Read(*v, out.speedScale, ctx);
    if (auto v = j.find("pathTypeKey"); v != j.end()) FieldCodec<std::string>::Read(*v, out.pathTypeKey, ctx);
    if (auto v = j.find("pathParams"); v != j.end())
      FieldCodec<std::vector<std::string>>::Read(*v, out.pathParams, ctx);
  }
  static nlohmann::json Write(const Game::SkillFlyerPath& p) {
    return {{"speedScale", p.speedScale},
            {"pathTypeKey", p.pathTypeKey},
            {"pathParams", FieldCodec<std::vector<std::string>>::Write(p.pathParams)}};
  }
};

// And each effect trigger as {"eveType", "delay", "effectId", "posType", "posAnchor",
// "posAnchorOffset", "parant"}, "parant" a reference into the template.
template <>
struct FieldCodec<Game::SkillFlyerEffectTrigger> {
  static void Read(const nlohmann::json& j, Game::SkillFlyerEffectTrigger& out, const FieldContext& ctx) {
    if (!j.is_object()) return;
    if (auto v = j.find("eveType"); v != j.end())
      FieldCodec<Game::SkillFlyerEvent>::Read(*v, out.eveType, ctx);
    if (auto v = j.find("delay"); v != j.end()) FieldCodec<float>::Read(*v, out.delay, ctx);
    if (auto v = j.find("effectId"); v != j.end()) FieldCodec<int>::Read(*v, out.effectId, ctx);
    if (auto v = j.find("posType"); v != j.end())
      FieldCodec<Game::SkillFlyerEffectTrigger::PosType>::Read(*v, out.posType, ctx);
    if (auto v = j.find("posAnchor"); v != j.end())
      FieldCodec<Game::SkillPosAnchor>::Read(*v, out.posAnchor, ctx);
    if (auto v = j.find("posAnchorOffset"); v != j.end())
      FieldCodec<glm::vec3>::Read(*v, out.posAnchorOffset, ctx);
    if (auto v = j.find("parant"); v != j.end()) FieldCodec<Ref<Transform>>::Read(*v, out.parant, ctx);
  }
  // The enum fields are written as their integer values.
  static nlohmann::json Write(const Game::SkillFlyerEffectTrigger& t) {
    return {{"eveType", static_cast<int>(t.eveType)},
            {"delay", t.delay},
            {"effectId", t.effectId},
            {"posType", static_cast<int>(t.posType)},
            {"posAnchor", static_cast<int>(t.posAnchor)},
            {"posAnchorOffset", FieldCodec<glm::vec3>::Write(t.posAnchorOffset)},
            {"parant", FieldCodec<Ref<Transform>>::Write(t.parant)}};
  }
};

}  // namespace Engine

namespace Game {

namespace {

const Velmora::Logger& Log() { return Velmora::LogSystem::GetLogger("SkillFlyerAsset"); }

}  // namespace

// Flyer templates in bundles carry the component by this name.
void SkillFlyerAsset::RegisterComponentType() {
  Engine::ComponentRegistry::Register<SkillFlyerAsset>("Game.SkillFlyerAsset")
      .Field("path", &SkillFlyerAsset::path)
      .Field("keepTime", &SkillFlyerAsset::keepTime)
      .Field("pathEndFinish", &SkillFlyerAsset::pathEndFinish)
      .Field("hitFinish", &SkillFlyerAsset::hitFinish)
      .Field("effects", &SkillFlyerAsset::effects)
      .Field("dontHit", &SkillFlyerAsset::dontHit);
}

namespace {
// Named as soon as this file is linked too, so code that makes the type without the
// library's entry (tests, tools) finds it in templates.
const bool g_registered = (SkillFlyerAsset::RegisterComponentType(), true);

// A trail still holding points from the last use would draw a streak to the object's new place.
// Inactive children are included.
void ClearTrails(Engine::GameObject* obj) {
  for (Engine::TrailRenderer* t : obj->GetComponentsInChildren<Engine::TrailRenderer>(true)) t->Clear();
}

// Back to the pool, with no trail left behind.
void ReleaseEffect(Engine::GameObject* obj) {
  // The reference may have gone null if the effect was destroyed before its release.
  if (!obj) return;
  ClearTrails(obj);
  if (GameObjectPool* pool = GameObjectPool::Singleton())
    pool->Release(obj);
  else
    Engine::Object::Destroy(obj);
}

// The "end" of an enabled time event gives the effect back; false when there is none.
bool ReleaseOnEnd(Engine::GameObject* obj, const Engine::Ref<TransformByTarget>& follower) {
  // The result says who gives the effect back: on true the callback does, on false the caller must
  // keep it in playingEffectObjs for Dispose.
  auto* te = obj->GetComponent<TimeEvent>();
  if (!te || !te->Enabled() || !te->HasEvent("end")) return false;
  Engine::Ref<Engine::GameObject> placed(obj);
  // Holds nothing of the trigger: the effect may end after its flyer is gone.
  te->SetTimeEvent([placed, follower](const std::string& key, float) {
    if (key != "end") return;
    // Detached first, or the pooled object would go on following a transform of its previous use.
    if (TransformByTarget* f = follower.Get()) f->SetTarget(nullptr);
    ReleaseEffect(placed.Get());
  });
  return true;
}

}  // namespace

// ---------------------------------------------------------------- effect trigger

SkillFlyerEffectTrigger::SkillFlyerEffectTrigger(const SkillFlyerEffectTrigger& o)
    : SkillFlyerTrigger(o),
      effectId(o.effectId),
      posType(o.posType),
      posAnchor(o.posAnchor),
      posAnchorOffset(o.posAnchorOffset),
      parant(o.parant) {}

SkillFlyerEffectTrigger::~SkillFlyerEffectTrigger() = default;

void SkillFlyerEffectTrigger::Setup() {
  GameObjectPool* pool = GameObjectPool::Singleton();
  if (!pool) {
    Log().LogError("SkillFeatureEffect:OnInit Reg Res Pool ERROR:{0}", "no GameObjectPool");
    return;
  }
  registered_ = true;
  setupDone_ = false;
  // The pool may answer after this trigger is gone. The callback captures a bare this and may
  // touch it only while the life token still exists.
  std::weak_ptr<int> life = life_;
  pool->RegisterPool(ResManager::EffectIdToAssetId(effectId), false, [this, life](const std::string& error) {
    if (life.expired()) return;
    // Set before the error is looked at, so a failed registration also counts as done and does not
    // hold up anyone waiting for the setup.
    setupDone_ = true;
    if (!error.empty()) Log().LogError("SkillFeatureEffect:OnInit Reg Res Pool ERROR:{0}", error);
  });
}

void SkillFlyerEffectTrigger::Unsetup() {
  // Pairs each unregistration with an earlier Setup; a second call, or one without a Setup, does
  // nothing.
  if (!registered_) return;
  registered_ = false;
  if (GameObjectPool* pool = GameObjectPool::Singleton())
    pool->UnregisterPool(ResManager::EffectIdToAssetId(effectId));
}

void SkillFlyerEffectTrigger::Trigger() {
  GameObjectPool* pool = GameObjectPool::Singleton();
  if (!pool) return;
  const Velmora::AssetID id = ResManager::EffectIdToAssetId(effectId);
  // World places one effect per anchor and leaves it there; the other case below makes a single
  // effect that follows parant.
  if (posType == PosType::World) {
    bool attach = false;
    for (Engine::Transform* anchor :
         SkillManager::GetAnchorPos(skillParam, static_cast<int>(posAnchor), attach)) {
      Engine::GameObject* obj = pool->Get(id, nullptr, false);
      if (!obj) return;
      // Trails are cleared and the object is placed before it is activated, so it does not show up
      // at its previous spot.
      ClearTrails(obj);
      SkillPlacement::PlaceAt(obj->transform(), anchor, attach, posAnchorOffset);
      obj->SetActive(true);
      if (!ReleaseOnEnd(obj, nullptr))
        playingEffectObjs.push_back({Engine::Ref<Engine::GameObject>(obj), nullptr});
    }
    return;
  }
  Engine::GameObject* obj = pool->Get(id, nullptr, false);
  if (!obj) return;
  auto* follower = obj->GetComponent<TransformByTarget>();
  // The follower stays on the pooled object, so a later use finds it and does not add another.
  if (!follower) follower = obj->AddComponent<TransformByTarget>();
  ClearTrails(obj);
  Engine::Transform* target = parant.Get();
  follower->SetTarget(target);
  follower->SetSyncPosition(true);
  follower->SetSyncRotation(true);
  follower->SetSyncScale(true);
  // Gives the effect its starting pose before it is activated instead of leaving that to the
  // follower. With no parant it keeps the pose it came with.
  if (target) obj->transform()->SetPositionAndRotation(target->Position(), target->Rotation());
  obj->SetActive(true);
  Engine::Ref<TransformByTarget> ref(follower);
  if (!ReleaseOnEnd(obj, ref)) playingEffectObjs.push_back({Engine::Ref<Engine::GameObject>(obj), ref});
}

void SkillFlyerEffectTrigger::Dispose() {
  // The list is moved out first, so a second Dispose finds nothing to release. Effects that end by
  // their own time event are not in it and play on after the flyer is gone.
  auto playing = std::move(playingEffectObjs);
  playingEffectObjs.clear();
  for (Playing& p : playing) {
    if (TransformByTarget* f = p.follower.Get()) f->SetTarget(nullptr);
    ReleaseEffect(p.obj.Get());
  }
}

// ---------------------------------------------------------------- flyer

SkillFlyerAsset::SkillFlyerAsset(const SkillFlyerAsset& o)
    : Engine::MonoBehaviour(o),
      keepTime(o.keepTime),
      pathEndFinish(o.pathEndFinish),
      hitFinish(o.hitFinish),
      effects(o.effects),
      dontHit(o.dontHit) {
  // Only the authored settings of the path are copied. Its transform and callbacks belong to one
  // particular flyer, and Launch sets them anew on the clone.
  path.speedScale = o.path.speedScale;
  path.pathTypeKey = o.path.pathTypeKey;
  path.pathParams = o.path.pathParams;
}

// Returns lists that OnDestroy did not; after OnDestroy the map is empty, so none goes back twice.
SkillFlyerAsset::~SkillFlyerAsset() {
  for (auto& [e, list] : triggerDic_) TriggerList::Release(list);
}

void SkillFlyerAsset::RemapReferences(const Engine::RefRemap& remap) {
  // On a clone, parant must point to the clone's own transform and not to the template's.
  for (auto& e : effects) e.parant = remap.Remap(e.parant);
}

void SkillFlyerAsset::Setup() {
  for (auto& e : effects) e.Setup();
}

void SkillFlyerAsset::Unsetup() {
  for (auto& e : effects) e.Unsetup();
}

bool SkillFlyerAsset::IsSetupDone() const {
  return std::all_of(effects.begin(), effects.end(),
                     [](const SkillFlyerEffectTrigger& e) { return e.IsSetupDone(); });
}

bool SkillFlyerAsset::Hidden() const {
  (void)g_registered;
  // The flag marks a template. Launch clears it on the clone, which is how Start and OnDestroy
  // tell the two apart.
  return (gameObject()->hideFlags() & Engine::HideFlags::HideInHierarchy) != 0;
}

SkillFlyerAsset* SkillFlyerAsset::Launch(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                         const SkillPlayParam& param, SkillFeatureInst* inst) const {
  Engine::GameObject* clone = Engine::Instantiate(gameObject());
  clone->SetHideFlags(Engine::HideFlags::None);
  if (ResidentObjectManager* resident = ResidentObjectManager::Singleton()) resident->ResidentObject(clone);
  auto* flyer = clone->GetComponent<SkillFlyerAsset>();
  if (!flyer) {  // cannot be: the clone of a template carrying this component
    Engine::Object::Destroy(clone);
    return nullptr;
  }
  clone->transform()->SetPositionAndRotation(position, rotation);
  // The flyer owns a copy, because its path and effect triggers keep pointing to the parameter for
  // the whole flight, when the caller's may be gone.
  flyer->skillParam_ = std::make_unique<SkillPlayParam>(param);
  flyer->path.SetTran(clone->transform());
  // The callbacks hold a reference and not the pointer, so a call that comes after the flyer's
  // destruction does nothing.
  Engine::Ref<SkillFlyerAsset> self(flyer);
  flyer->path.OnHitPointDel = [self](int idx) {
    if (SkillFlyerAsset* f = self.Get()) f->OnHitPoint(idx);
  };
  flyer->path.OnEndDel = [self] {
    if (SkillFlyerAsset* f = self.Get()) f->OnPathEnd();
  };
  flyer->delayFinish_ = false;
  flyer->isFirstFrame_ = true;
  flyer->featureInst_ = Engine::Ref<SkillFeatureInst>(inst);
  // Activated last: Start does nothing without skillParam_, and the path needs its transform and
  // callbacks by then.
  clone->SetActive(true);
  return flyer;
}

// Counts as a hit on every target, then marks the flyer to finish on a later Update. With
// pathEndFinish off it flies on, unless that hit ends it through hitFinish.
void SkillFlyerAsset::Terminate() {
  OnHitPoint(0);
  if (pathEndFinish) delayFinish_ = true;
}

void SkillFlyerAsset::Start() {
  if (Hidden() || !skillParam_) return;  // the template, or a copy nobody launched
  begun_ = true;
  time_ = 0;
  for (auto& e : effects) {
    e.skillParam = skillParam_.get();
    // The map stores pointers into effects, so that vector must not grow, shrink or be reordered
    // after this.
    TriggerList::Handle& list = triggerDic_[e.eveType];
    if (!list) list = TriggerList::Get();
    list->push_back(&e);
  }
  SkillManager::BeginFlyerPath(&path, skillParam_.get(), featureInst_.Get());
  OnEvent(SkillFlyerEvent::Begin);
}

void SkillFlyerAsset::Update() {
  if (!begun_ || finished_) return;
  // The first update runs at time zero, so the path is also evaluated at its very start. With
  // keepTime 0.5 and frames of 0.2 seconds the updates see 0, 0.2, 0.4 and 0.6, and the fourth one
  // finishes the flyer. A keepTime of zero or less sets no limit.
  if (isFirstFrame_) {
    time_ = 0;
    isFirstFrame_ = false;
  } else {
    time_ += Engine::Time::DeltaTime();
  }
  if (delayFinish_ || (keepTime > 0 && time_ >= keepTime)) {
    Finish();
    path.SetUpdatePathDel(nullptr);
  }
  path.UpdatePath(time_);
}

void SkillFlyerAsset::Finish() {
  if (finished_) return;
  // Set before the event goes out, so a trigger that leads back here cannot finish the flyer
  // twice.
  finished_ = true;
  OnEvent(SkillFlyerEvent::Finish);
  // Deactivating ends the flyer's own delayed triggers, so a delayed Finish trigger
  // never runs.
  gameObject()->SetActive(false);
  Engine::Object::Destroy(gameObject());
}

void SkillFlyerAsset::OnHitPoint(int idx) {
  if (dontHit || !skillParam_) return;
  // Hits are credited to originIdx and not to playerIdx, since on a chain hop the flyer starts
  // from the previous target, who did not cast the skill.
  const int attacker = skillParam_->originIdx;
  const std::vector<int>& struck = skillParam_->behiterIdx;
  // Zero or less stands for all targets, a positive idx for that one index. With targets 2 and 5,
  // of which only 5 is struck, idx 0 reports both and raises HitPoint and one Hit; idx 2 reports 2
  // and raises only HitPoint; idx 5 raises both events.
  if (idx <= 0) {
    // A copy, as the scripts may change the parameter from the callback; a pooled list,
    // so that a hit point does not allocate for it.
    const ListPool<int>::Handle targets = ListPool<int>::Get();
    targets->assign(skillParam_->targetIdxs.begin(), skillParam_->targetIdxs.end());
    for (int t : *targets) SkillManager::OnHitEventTrigger(attacker, t);
    ListPool<int>::Release(targets);
    OnEvent(SkillFlyerEvent::HitPoint);
    if (!struck.empty()) OnEvent(SkillFlyerEvent::Hit);
    return;
  }
  SkillManager::OnHitEventTrigger(attacker, idx);
  OnEvent(SkillFlyerEvent::HitPoint);
  if (std::find(struck.begin(), struck.end(), idx) != struck.end()) OnEvent(SkillFlyerEvent::Hit);
}

void SkillFlyerAsset::OnPathEnd() {
  // Only marks the flyer; Finish follows from Update. Without pathEndFinish it stays until a hit
  // or the keep time ends it.
  if (pathEndFinish) delayFinish_ = true;
}

// The bare pointer holds because the routine runs on the flyer that owns the trigger and ends with
// it.
Engine::Routine SkillFlyerAsset::TriggerAfter(SkillFlyerTrigger* trigger, float delay) {
  co_await Engine::WaitForSeconds{delay};
  trigger->Trigger();
}

void SkillFlyerAsset::OnEvent(SkillFlyerEvent e) {
  if (auto it = triggerDic_.find(e); it != triggerDic_.end() && it->second) {
    for (SkillFlyerTrigger* t : *it->second) {
      if (t->delay > 0)
        Engine::StartCoroutine(this, TriggerAfter(t, t->delay));
      else
        t->Trigger();
    }
  }
  // Tested even when no trigger listens to the event, and only after the triggers were fired or
  // scheduled. With dontHit neither event is raised, so hitFinish has no effect then.
  if ((e == SkillFlyerEvent::HitPoint || e == SkillFlyerEvent::Hit) && hitFinish) delayFinish_ = true;
}

void SkillFlyerAsset::OnDestroy() {
  // A template never passes Start's checks, so it has no trigger lists and no playing effects to
  // give back.
  if (Hidden()) return;
  for (auto& [e, list] : triggerDic_) TriggerList::Release(list);
  triggerDic_.clear();
  for (auto& e : effects) e.Dispose();
}

}  // namespace Game
