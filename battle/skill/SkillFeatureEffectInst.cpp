/*
 * Places one pooled effect at each anchor and lets the effect's own "end" time event return it to
 * the pool. With endEventComplete that event also terminates the instance. The callbacks may run
 * after the instance is gone, so they hold Refs to it and to the effect rather than plain
 * pointers.
 */
#include "battle/skill/SkillFeatureEffectInst.h"

#include "battle/skill/SkillManager.h"
#include "battle/skill/SkillPlacement.h"
#include "engine/core/GameObject.h"
#include "framework/assets/ResManager.h"
#include "framework/logging/LogSystem.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/TimeEvent.h"

namespace Game {

namespace {

const Velmora::Logger& Log() { return Velmora::LogSystem::GetLogger("SkillFeatureEffectInst"); }

}  // namespace

void SkillFeatureEffectInst::performTrigger(SkillFeatureInst*, SkillPlayParam* param) {
  const auto& f = static_cast<const SkillFeatureEffect&>(*data);
  bool attach = false;
  const std::vector<Engine::Transform*> anchors =
      SkillManager::GetAnchorPos(param, static_cast<int>(f.posAnchor), attach);
  if (f.endEventComplete) Start();
  int endsAwaited = 0;
  GameObjectPool* pool = GameObjectPool::Singleton();
  const Velmora::AssetID id = ResManager::EffectIdToAssetId(f.effectId);
  for (Engine::Transform* anchor : anchors) {
    Engine::GameObject* obj = pool ? pool->Get(id, nullptr, true) : nullptr;
    // The same id is asked for at each anchor, so one failure ends the loop.
    if (!obj) break;
    SkillPlacement::PlaceAt(obj->transform(), anchor, attach, f.posAnchorOffset);
    auto* timeEvent = obj->GetComponent<TimeEvent>();
    if (!timeEvent) {
      Log().LogError(
          "SkillFeatureEffectInst:Trigger ERROR:战斗特效{0}必须挂有TimeEvent并添加end事件，否则无法正常回收",
          obj->Name());
      continue;
    }
    // Counts the effects that can report an end, for the check after the loop.
    if (timeEvent->HasEvent("end")) ++endsAwaited;
    Engine::Ref<SkillFeatureInst> self(this);
    Engine::Ref<Engine::GameObject> placed(obj);
    const bool completeOnEnd = f.endEventComplete;
    timeEvent->SetTimeEvent([self, placed, completeOnEnd](const std::string& key, float) {
      if (key != "end") return;
      if (SkillFeatureInst* inst = self.Get(); inst && completeOnEnd && !inst->Released()) inst->Terminate();
      // Runs whatever became of the instance, so an effect that outlives its skill still goes back
      // to the pool.
      if (Engine::GameObject* go = placed.Get())
        if (GameObjectPool* p = GameObjectPool::Singleton()) p->Release(go);
    });
  }
  // With no anchors, no pool or no effect that has an "end" event, no callback could terminate the
  // instance, so it is done here.
  if (f.endEventComplete && endsAwaited == 0) Terminate();
  ThrowTrigger(SkillFeatureCommonTriggerKey::Triggered, param);
}

}  // namespace Game
