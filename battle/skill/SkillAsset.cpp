/*
 * Prepares a skill's features and walks over them. Init starts each feature's loads without
 * waiting; a feature reports through Inited when its load has answered, and Dispose gives back
 * what was taken. Init, Dispose, counting and the visitors share a single walk, so they meet the
 * features in the same order. Load callbacks check a life token first, because a feature can be
 * gone when the answer comes.
 */
#include "battle/skill/SkillAsset.h"

#include <typeindex>

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "framework/assets/ResManager.h"
#include "framework/logging/LogSystem.h"
#include "framework/pools/GameObjectPool.h"

namespace Game {

namespace {
const Velmora::Logger& Log() { return Velmora::LogSystem::GetLogger("SkillAsset"); }
}  // namespace

// ---------------------------------------------------------------- trigger points

const std::string& SkillAssetTriggerPoint::Key() const {
  // An explicit key wins. Otherwise the key is built once and cached: "attack" and "1" give
  // "Anim_attack_1", 5 + 6 + 1 + 1 = 13 characters. Later changes to the parameters do not alter a
  // cached key.
  if (!key.empty()) return key;
  if (keyCache_.empty()) {
    keyCache_.reserve(5 + param1.size() + 1 + param2.size());
    keyCache_.append("Anim_").append(param1).append(1, '_').append(param2);
  }
  return keyCache_;
}

void SkillFeature::ForeachThrowTriggerPoint(
    const std::function<void(const SkillAssetTriggerPoint&)>& action) const {
  if (!hasThrowTriggerPoints || !action) return;
  for (const auto& p : throwTriggerPoints) action(p);
}

// ---------------------------------------------------------------- feature preparation

void SkillFeatureEffect::OnInit() {
  SetInited(false);
  GameObjectPool* pool = GameObjectPool::Singleton();
  if (!pool) {
    Log().LogError("SkillFeatureEffect:OnInit Reg Res Pool ERROR:{0}", "no GameObjectPool");
    // Counts as inited so that nobody waits for it; `registered_` stays false, so OnDispose has
    // nothing to return.
    SetInited(true);
    return;
  }
  // Set before the answer arrives, so a dispose during the load still unregisters the pool.
  registered_ = true;
  std::weak_ptr<int> life = LifeToken();
  pool->RegisterPool(ResManager::EffectIdToAssetId(effectId), false, [this, life](const std::string& error) {
    if (life.expired()) return;
    // Set on an error too: inited means the load has answered, not that it succeeded.
    SetInited(true);
    if (!error.empty()) Log().LogError("SkillFeatureEffect:OnInit Reg Res Pool ERROR:{0}", error);
  });
}

void SkillFeatureEffect::OnDispose() {
  if (!registered_) return;
  registered_ = false;
  if (GameObjectPool* pool = GameObjectPool::Singleton())
    pool->UnregisterPool(ResManager::EffectIdToAssetId(effectId));
}

ISkillFlyerSetup* SkillFeatureFlyer::FlyerSetup() const {
  Engine::GameObject* go = flyer.Get();
  return go ? go->GetComponent<ISkillFlyerSetup>() : nullptr;
}

void SkillFeatureFlyer::OnInit() {
  // Only marks the feature's own part; the wait for the flyer's setup is in Inited.
  SetInited(true);
  if (ISkillFlyerSetup* s = FlyerSetup()) s->Setup();
}

void SkillFeatureFlyer::OnDispose() {
  if (ISkillFlyerSetup* s = FlyerSetup()) s->Unsetup();
}

bool SkillFeatureFlyer::Inited() const {
  if (!SkillFeature::Inited()) return false;
  ISkillFlyerSetup* s = FlyerSetup();
  // A flyer that is gone or has no setup component counts as ready.
  return !s || s->IsSetupDone();
}

void SkillFeatureCameraAnim::OnInit() {
  SetInited(false);
  std::weak_ptr<int> life = LifeToken();
  ResManager::LoadObject(
      animName, typeid(Engine::AnimationClip), [this, life](Engine::Object* o, const std::string&) {
        if (life.expired()) return;
        // A failed load or an object of another type leaves a null clip, yet the feature still
        // becomes inited.
        animClip_ = Engine::Ref<Engine::AnimationClip>(dynamic_cast<Engine::AnimationClip*>(o));
        SetInited(true);
      });
}

void SkillFeatureCameraAnim::OnDispose() { animClip_.Reset(); }

void SkillFeatureCameraAnim::SetAnimClip(Engine::AnimationClip* clip) {
  animClip_ = Engine::Ref<Engine::AnimationClip>(clip);
}

// ---------------------------------------------------------------- the asset

namespace {

template <class V, class F>
void VisitAll(V& list, const F& visit) {
  // The index restarts for each list: two anims and one effect are visited as 0, 1, 0.
  int i = 0;
  for (auto& f : list) visit(f, i++);
}

// One walk for both constnesses, in the fixed order.
template <class A, class F>
void Walk(A& a, const F& visit) {
  // The first three lists are always present; the others are optional and skipped when unset.
  VisitAll(a.anims, visit);
  VisitAll(a.effects, visit);
  VisitAll(a.flyers, visit);
  if (a.cameraEffects) VisitAll(*a.cameraEffects, visit);
  if (a.cameraAnims) VisitAll(*a.cameraAnims, visit);
  if (a.luaFunctions) VisitAll(*a.luaFunctions, visit);
  if (a.materials) VisitAll(*a.materials, visit);
  if (a.hitEvents) VisitAll(*a.hitEvents, visit);
  if (a.audioPlays) VisitAll(*a.audioPlays, visit);
}

}  // namespace

void SkillAsset::ForeachFeature(const FeatureVisitor& visit) {
  if (!visit) return;
  Walk(*this, [&](SkillFeature& f, int i) { visit(f, i); });
}

void SkillAsset::ForeachFeature(const std::function<void(const SkillFeature&, int)>& visit) const {
  if (!visit) return;
  Walk(*this, [&](const SkillFeature& f, int i) { visit(f, i); });
}

void SkillAsset::ForeachTriggerPoint(const PointVisitor& visit) const {
  if (!visit) return;
  // The asset's own points come first, then the throw points of each feature in walk order.
  if (triggerPoints)
    for (const auto& p : *triggerPoints) visit(p);
  Walk(*this, [&](const SkillFeature& f, int) { f.ForeachThrowTriggerPoint(visit); });
}

int SkillAsset::FeatureCount() const {
  int n = 0;
  Walk(*this, [&](const SkillFeature&, int) { ++n; });
  return n;
}

void SkillAsset::Init() {
  Walk(*this, [](SkillFeature& f, int) { f.OnInit(); });
}

void SkillAsset::Dispose() {
  Walk(*this, [](SkillFeature& f, int) { f.OnDispose(); });
}

bool SkillAsset::IsErrorIgnore(int errId) const {
  // Masking keeps the shift within 0 to 31. With errorIgnore 6 (bits 1 and 2), errId 1 gives 6 >>
  // 1 = 3, whose low bit is set, so it is ignored; errId 33 maps to the same bit.
  const unsigned bit = static_cast<unsigned>(errId) & 31u;
  return (static_cast<unsigned>(errorIgnore) >> bit & 1u) != 0;
}

}  // namespace Game
