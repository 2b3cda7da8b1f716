#pragma once
// Plays one SkillAsset on one battle actor: a component beside the actor's animator.
// Play makes one instance per feature, files them under their start and end keys,
// listens to the animator events the asset's trigger points name, and fires "begin".
// Points then fire from animator events and from the instances themselves; each frame
// the player checks completion, stops and reports to SkillManager::OnSkillPlayComplete.
//
// Scripts may call Stop or Play from inside a point's dispatch (through a callback
// reached from it): every dispatch walks a snapshot, skips what a stop released, and
// instances a stop drops are freed only once no dispatch is running.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/anim/AnimatorEvents.h"
#include "battle/skill/SkillAsset.h"
#include "battle/skill/SkillFeatureInst.h"
#include "battle/skill/SkillPlayParam.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace Game {

class SkillAssetPlayer final : public Engine::MonoBehaviour {
 public:
  SkillAssetPlayer() = default;
  // A copy is idle and listens to nothing.
  SkillAssetPlayer(const SkillAssetPlayer& other) : Engine::MonoBehaviour(other) {}
  ~SkillAssetPlayer() override;

  // The object's player (added when missing), its animator (re)set from the object.
  static SkillAssetPlayer* GetOrCreate(Engine::GameObject* obj);

  // False, changing nothing, while a skill plays or for a null asset. A null parameter
  // plays as one without targets. The player keeps its own copy of the parameter.
  bool Play(SkillAsset* source, SkillPlayParam* param);
  // At once, releasing everything, with no completion report.
  void Stop();
  void ForeachTriggerPoint(const std::function<void(const SkillAssetTriggerPoint&)>& action) const;
  void OnTriggerPoint(const std::string& pointKey, SkillFeatureInst* source = nullptr,
                      SkillPlayParam* overrideParam = nullptr);
  // A null point fires nothing.
  void OnTriggerPoint(const SkillAssetTriggerPoint* point, SkillFeatureInst* source = nullptr,
                      SkillPlayParam* overrideParam = nullptr);
  bool IsComplete() const;

  bool IsPlaying() const { return playingAsset_.Get() != nullptr; }
  SkillAsset* PlayingAsset() const { return playingAsset_.Get(); }
  SkillPlayParam* Param() const { return param_.get(); }
  Engine::Animator* animator() const { return animator_.Get(); }
  void SetAnimator(Engine::Animator* a) { animator_ = Engine::Ref<Engine::Animator>(a); }
  bool ForceCompleted() const { return forceCompleted_; }
  float BeginTime() const { return beginTime_; }
  const std::vector<std::unique_ptr<SkillFeatureInst>>& Instances() const { return featureInstHash_; }
  int ListenerCount() const { return static_cast<int>(animListeners_.size()); }

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  using InstList = std::vector<SkillFeatureInst*>;
  struct Listener {
    Engine::Ref<Engine::Animator> animator;
    Velmora::AnimatorListenHandle handle = 0;
  };
  void Listen(const std::string& eventName);
  void UnlistenAll();
  void OnAnimatorEvent(const std::string& eventName, const std::string& param);
  void StopForced();
  void FreeRetired();
  std::unique_ptr<SkillFeatureInst> TakeSpare(const SkillFeature* feature, int index);
  Engine::Routine ForceCompleteAfter(float delay);
  InstList& Scratch();

  Engine::Ref<SkillAsset> playingAsset_;
  std::unique_ptr<SkillPlayParam> param_;
  Engine::Ref<Engine::Animator> animator_;
  bool forceCompleted_ = false;
  float beginTime_ = 0;
  std::unordered_map<std::string, Listener> animListeners_;         // kept across plays
  std::unordered_map<std::string, InstList> featureInsts_;          // by start key
  std::unordered_map<std::string, InstList> featureEndInsts_;       // by end key
  std::vector<std::unique_ptr<SkillFeatureInst>> featureInstHash_;  // every instance of the play
  std::vector<std::unique_ptr<SkillFeatureInst>> retired_;  // released, moved to spare_ outside dispatches
  // Released instances of the last skill played, reused when it plays again.
  std::vector<std::unique_ptr<SkillFeatureInst>> spare_;
  Engine::Ref<SkillAsset> spareAsset_;
  unsigned spareGeneration_ = 0;
  std::vector<Engine::Coroutine> forceTasks_;
  std::vector<InstList> scratch_;  // one snapshot list per dispatch depth
  int dispatchDepth_ = 0;
  unsigned playSerial_ = 0;  // changes at every play and stop
};

}  // namespace Game
