#pragma once
// Behaviours the state machine's designers attach to states: raise events on enter and
// exit or at points of the state's normalised time, set bools, reset triggers, or switch
// the animator off; and the synchroniser that mirrors parameters between animators.

#include <string>
#include <vector>

#include "battle/anim/AnimatorEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Velmora {

class AnimatorStateBehaviour final : public Engine::StateMachineBehaviourOf<AnimatorStateBehaviour> {
 public:
  std::vector<AnimatorAction> enterActions;
  std::vector<AnimatorAction> exitActions;
  void OnStateEnter(Engine::Animator& a, const Engine::AnimatorStateInfo& info, int) override;
  void OnStateExit(Engine::Animator& a, const Engine::AnimatorStateInfo& info, int) override;
};

class AnimatorTimelineBehaviour final : public Engine::StateMachineBehaviourOf<AnimatorTimelineBehaviour> {
 public:
  struct TimelineEvent {
    float NormalizedTime = 0;
    AnimatorAction Action;
    float TriggeredTime = -1;  // normalised time of the last firing; −1 before the first
    int firedCycles = 0;       // firings since the state was entered
  };
  std::vector<TimelineEvent> timelineEvents;

  void OnStateEnter(Engine::Animator& a, const Engine::AnimatorStateInfo& info, int) override;
  void OnStateUpdate(Engine::Animator& a, const Engine::AnimatorStateInfo& info, int) override;
};

class AnimatorBoolBehaviour final : public Engine::StateMachineBehaviourOf<AnimatorBoolBehaviour> {
 public:
  struct Entry {
    std::string name;
    bool data = false;
    int hash = 0;
  };
  std::vector<Entry> enterSets;
  std::vector<Entry> exitSets;
  bool enterSetsInited = false;
  bool exitSetsInited = false;

  void OnStateEnter(Engine::Animator& a, const Engine::AnimatorStateInfo& info, int) override;
  void OnStateExit(Engine::Animator& a, const Engine::AnimatorStateInfo& info, int) override;
};

class AnimatorResetBehaviour final : public Engine::StateMachineBehaviourOf<AnimatorResetBehaviour> {
 public:
  std::vector<std::string> enterResets;
  std::vector<std::string> exitResets;

  void OnStateEnter(Engine::Animator& a, const Engine::AnimatorStateInfo& info, int) override;
  void OnStateExit(Engine::Animator& a, const Engine::AnimatorStateInfo& info, int) override;

 private:
  std::vector<int> enterHashes_, exitHashes_;
  bool enterHashed_ = false, exitHashed_ = false;
};

class AnimatorDisableBehaviour final : public Engine::StateMachineBehaviourOf<AnimatorDisableBehaviour> {
 public:
  float normalizeTime = 1.0f;
  float lastNormalizedTime = 0;
  void OnStateUpdate(Engine::Animator& a, const Engine::AnimatorStateInfo& info, int) override;
};

// Copies the listed parameters from `source` to the animator on its own object each frame.
class AnimatorSynchronizer final : public Engine::MonoBehaviour {
 public:
  Engine::Ref<Engine::Animator> source;
  std::vector<std::string> booleanParams;
  std::vector<std::string> integerParams;
  std::vector<std::string> floatParams;

  void SourceAnimator(Engine::Animator* animator) { source = Engine::Ref<Engine::Animator>(animator); }

  void Awake() override;
  void Update() override;
  void RemapReferences(const Engine::RefRemap& remap) override { source = remap.Remap(source); }

 private:
  Engine::Ref<Engine::Animator> own_;
  std::vector<int> boolHashes_, intHashes_, floatHashes_;
};

}  // namespace Velmora
