#pragma once
// A skill's projectile: a template carrying SkillFlyerAsset, launched by the flyer
// feature. Its motion is the battle scripts': when it first runs it hands its path
// record to them (SkillManager::BeginFlyerPath), they install the path's per-frame
// update and report hit points and the path's end back through it. The flyer turns
// those reports into hit events (SkillManager::OnHitEventTrigger) and into its own
// events, on which its triggers show pooled effects, and it finishes (event Finish,
// then deactivated and destroyed) on a hit, at the path's end, after its time, or when
// asked. The template itself (hidden from the hierarchy) never runs this life.
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/skill/SkillAsset.h"
#include "battle/skill/SkillFlyerPath.h"
#include "battle/skill/SkillPlayParam.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Transform.h"
#include "framework/pools/ListPool.h"

namespace Game {

class SkillFeatureInst;
class TransformByTarget;

enum class SkillFlyerEvent : int { Begin = 0, HitPoint = 1, Hit = 2, Finish = 3 };

// What a flyer does on one of its events, after a delay.
class SkillFlyerTrigger {
 public:
  virtual ~SkillFlyerTrigger() = default;

  SkillFlyerEvent eveType = SkillFlyerEvent::Begin;
  float delay = 0;
  SkillPlayParam* skillParam = nullptr;  // run time: the flyer's parameter

  SkillFlyerEvent EventType() const { return eveType; }
  float Delay() const { return delay; }

  // In this order: prepare (on the template), let go, act, drop what it made.
  virtual void Setup() {}
  virtual void Unsetup() {}
  virtual void Trigger() {}
  virtual void Dispose() {}

 protected:
  SkillFlyerTrigger() = default;
  SkillFlyerTrigger(const SkillFlyerTrigger& o) : eveType(o.eveType), delay(o.delay) {}
  SkillFlyerTrigger& operator=(const SkillFlyerTrigger&) = delete;
};

// Shows one pooled effect per anchor in the world, or one following a transform of
// the flyer. An effect with an "end" time event goes back to the pool on it; any other
// stays until the trigger is disposed with its flyer.
class SkillFlyerEffectTrigger final : public SkillFlyerTrigger {
 public:
  enum class PosType : int { Child = 0, World = 1 };

  SkillFlyerEffectTrigger() = default;
  // Copies what is authored; nothing that is playing.
  SkillFlyerEffectTrigger(const SkillFlyerEffectTrigger& o);
  SkillFlyerEffectTrigger& operator=(const SkillFlyerEffectTrigger&) = delete;
  ~SkillFlyerEffectTrigger() override;

  int effectId = 0;
  PosType posType = PosType::World;
  SkillPosAnchor posAnchor = SkillPosAnchor::EachRoot;
  glm::vec3 posAnchorOffset{0};
  Engine::Ref<Engine::Transform> parant;  // what a Child effect follows

  void Setup() override;
  void Unsetup() override;
  void Trigger() override;
  void Dispose() override;

  bool IsSetupDone() const { return !registered_ || setupDone_; }
  int PlayingCount() const { return static_cast<int>(playingEffectObjs.size()); }

 private:
  struct Playing {
    Engine::Ref<Engine::GameObject> obj;
    Engine::Ref<TransformByTarget> follower;  // none for a World effect
  };
  std::vector<Playing> playingEffectObjs;
  bool registered_ = false;
  bool setupDone_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class SkillFlyerAsset final : public Engine::MonoBehaviour, public ISkillFlyerSetup {
 public:
  // Names the type (with its template fields) for content.
  static void RegisterComponentType();

  SkillFlyerAsset() = default;
  // A launch copies the authored fields; the copy is not yet launched.
  SkillFlyerAsset(const SkillFlyerAsset& o);
  ~SkillFlyerAsset() override;

  // Authored.
  SkillFlyerPath path;
  float keepTime = 0;
  bool pathEndFinish = false;
  bool hitFinish = false;
  std::vector<SkillFlyerEffectTrigger> effects;
  bool dontHit = false;

  // On the template (by the flyer feature's preparation): every effect trigger's.
  void Setup() override;
  void Unsetup() override;
  bool IsSetupDone() const override;

  // Clones this template under the resident holder, at the pose, for the launch.
  SkillFlyerAsset* Launch(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                          const SkillPlayParam& param, SkillFeatureInst* inst) const;
  // The launching instance ends: a hit at index 0, then finishing when pathEndFinish.
  void Terminate();

  float Time() const { return time_; }
  SkillPlayParam* skillParam() const { return skillParam_.get(); }
  SkillFeatureInst* featureInst() const { return featureInst_.Get(); }
  bool DelayFinish() const { return delayFinish_; }
  bool Begun() const { return begun_; }
  // Finished: deactivated, destroyed at the end of the frame.
  bool Finished() const { return finished_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::RefRemap& remap) override;

 private:
  using TriggerList = ListPool<SkillFlyerTrigger*>;
  bool Hidden() const;
  void OnHitPoint(int idx);
  void OnPathEnd();
  void OnEvent(SkillFlyerEvent e);
  void Finish();
  static Engine::Routine TriggerAfter(SkillFlyerTrigger* trigger, float delay);

  float time_ = 0;
  std::unique_ptr<SkillPlayParam> skillParam_;
  bool delayFinish_ = false;
  bool isFirstFrame_ = true;
  bool begun_ = false;
  bool finished_ = false;
  Engine::Ref<SkillFeatureInst> featureInst_;
  std::map<SkillFlyerEvent, TriggerList::Handle> triggerDic_;
};

}  // namespace Game
