/*
 * Carries a clip's animation event to the effect and sound bindings of its key. OnAnimationEvent
 * filters by function name, OnEvent checks that the handler is active, and Play asks the pool for
 * each matching effect. The pool's callback may run later, so it checks the handler and the parent
 * again before it attaches the object. Awake has to come first, as it caches the transform and
 * animator that the later steps use.
 */
#include "battle/anim/AnimationEventHandler.h"

#include "battle/anim/GameObjectAutoDestroy.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/assets/ResManager.h"
#include "framework/pools/GameObjectPool.h"

namespace Game {
namespace {

// Advances a late arrival by the time it lost: particles simulated from a restart and
// played on, legacy animations set ahead in their default clip.
void CatchUp(Engine::GameObject* obj, float elapsed) {
  for (Engine::ParticleSystem* ps : obj->GetComponentsInChildren<Engine::ParticleSystem>()) {
    ps->Simulate(elapsed, false, true);
    ps->Play(false);
  }
  for (Engine::Animation* anim : obj->GetComponentsInChildren<Engine::Animation>()) {
    const Engine::AnimationClipPtr& clip = anim->clip();
    if (!clip) continue;
    // The state is looked up by the default clip's name; an object without that clip or state is
    // left as it is.
    if (Engine::AnimationState* state = anim->State(clip->Name())) state->time = elapsed;
  }
}

}  // namespace

void AnimationEventEffect::OnAwake(Engine::Transform* tran) {
  cacheTran = Engine::Ref<Engine::Transform>(tran);
  Engine::Animator* anim = tran ? tran->gameObject()->GetComponent<Engine::Animator>() : nullptr;
  cacheAnim = Engine::Ref<Engine::Animator>(anim);
}

void AnimationEventEffect::OnEffect(const std::string& eveKey) {
  // A binding's play may reach back into the list (a callback of the pool): walk a copy.
  const std::vector<Data> bindings = data;
  for (const Data& d : bindings)
    if (d.key == eveKey) Play(d);
}

void AnimationEventEffect::Play(const Data& binding) {
  GameObjectPool* pool = GameObjectPool::Singleton();
  if (!pool) return;
  Engine::Ref<Engine::Transform> parent = binding.parent ? binding.parent : cacheTran;
  const float noted = Engine::Time::TimeSinceStartup();
  // The callback captures a raw this, and this weak token tells it whether the record still
  // exists.
  std::weak_ptr<int> life = life_;
  // Copied out because the binding belongs to OnEffect's local list, which may be gone when the
  // effect arrives.
  const bool stateEnd = binding.stateEnd;
  pool->AsyncGet(
      ResManager::EffectIdToAssetId(binding.effectId),
      [this, life, parent, noted, stateEnd](Engine::GameObject* obj) {
        if (!obj) return;
        GameObjectPool* p = GameObjectPool::Singleton();
        Engine::Transform* to = parent.Get();
        // The expiry test must stay first: destroyed and enabled are read through this, which
        // dangles once the record is gone. The parent is resolved here, so one that vanished
        // during the load also sends the effect back.
        if (life.expired() || destroyed || !enabled || !to || !to->gameObject()->ActiveInHierarchy()) {
          if (p) p->Release(obj);
          return;
        }
        // An event at 10.0 s whose effect arrives at 10.25 s is advanced by 0.25 s; an arrival
        // within the call loses no time and skips this.
        const float elapsed = Engine::Time::TimeSinceStartup() - noted;
        if (elapsed > 0) CatchUp(obj, elapsed);
        Engine::Transform* t = obj->transform();
        t->SetParent(to);
        // Local values are relative to the parent, so they are set after SetParent; the effect
        // then sits exactly on it.
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
        t->SetLocalScale({1, 1, 1});
        auto* autoDestroy = obj->AddComponent<GameObjectAutoDestroy>();
        autoDestroy->EnableTimeEventEnd();
        if (stateEnd) autoDestroy->EnableAnimatorEnter(cacheAnim.Get());
      },
      false);
}

void AnimationEventHandler::RemapReferences(const Engine::RefRemap& remap) {
  // The parent is the one object reference a binding holds; its other fields are plain values.
  for (auto& d : effects.data) d.parent = remap.Remap(d.parent);
}

void AnimationEventHandler::Awake() {
  cacheTran = Engine::Ref<Engine::Transform>(transform());
  effects.OnAwake(transform());
}

void AnimationEventHandler::OnEvent(const std::string& eveKey) {
  if (!gameObject()->ActiveInHierarchy() || !Enabled()) return;
  effects.OnEffect(eveKey);
  audios.OnAudio(eveKey, cacheTran.Get());
}

void AnimationEventHandler::OnAnimationEvent(const Engine::AnimationEvent& evt) {
  if (evt.functionName == kEventFunction) OnEvent(evt.stringParameter);
}

}  // namespace Game
