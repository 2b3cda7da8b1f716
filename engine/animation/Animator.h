#pragma once
// The animator: plays a controller's layers of states on the frame loop. Each frame
// (in Update, scaled time unless updateMode says otherwise) every layer advances its
// state, raises the clip's animation events that the time passed, takes the first
// transition whose conditions hold, and calls the state machine behaviours:
// OnStateEnter on the frame a state is entered (at normalised time 0), OnStateUpdate on
// each later frame in the state, OnStateExit on the frame it is left. A disabled
// animator does nothing; re-enabling it starts again from the default states unless
// keepAnimatorStateOnDisable is set. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorRig.h"
#include "engine/core/Component.h"

namespace Engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator final : public Component {
 public:
  // Names the type (with its template fields) for content.
  static void RegisterComponentType();

  Animator();
  ~Animator() override;
  Animator(const Animator& other);

  static int StringToHash(std::string_view name);

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Rebinds: parameters take their defaults, every layer restarts at its default state.
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
  bool isInitialized() const { return source_ != nullptr; }

  float speed = 1.0f;
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  bool keepAnimatorStateOnDisable() const { return keepAnimatorStateOnDisable_; }
  void SetKeepAnimatorStateOnDisable(bool keep) { keepAnimatorStateOnDisable_ = keep; }

  // Parameters. An unknown name or hash logs a warning and reads as the type's zero.
  const std::vector<AnimatorControllerParameter>& parameters() const;
  int parameterCount() const { return static_cast<int>(params_.size()); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  bool HasParameter(int id) const;

  // Layers and states.
  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The clip the layer's current state plays (overrides applied), or none.
  AnimationClipPtr GetCurrentClip(int layer) const;
  // Switches to a state on the next step; layer −1 means the first layer that has it.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = 0.0f);
  // Switches like Play (no blending in the stand-in); the request is recorded.
  void CrossFade(std::string_view stateName, float transitionDuration, int layer = -1) {
    lastCrossFade_ = {std::string(stateName), transitionDuration, layer};
    ++crossFadeCount_;
    Play(stateName, layer);
  }
  struct CrossFadeRequest {
    std::string state;
    float duration = 0;
    int layer = -1;
  };
  // The last CrossFade asked for, and how many there were (the stand-in's record).
  const CrossFadeRequest& LastCrossFade() const { return lastCrossFade_; }
  int CrossFadeCount() const { return crossFadeCount_; }

  // Layer weights (the first layer's is always 1 as the engine keeps it; others start at 0).
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  // The rig's goals, look-at and match target (see AnimatorRig.h).
  const AnimatorRig& rig() const { return rig_; }
  void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position) { rig_.Of(goal).position = position; }
  void SetIKPositionWeight(AvatarIKGoal goal, float weight) { rig_.Of(goal).positionWeight = weight; }
  void SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation) { rig_.Of(goal).rotation = rotation; }
  void SetIKRotationWeight(AvatarIKGoal goal, float weight) { rig_.Of(goal).rotationWeight = weight; }
  void SetLookAtPosition(const glm::vec3& position) { rig_.lookAtPosition = position; }
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                       float clampWeight = 0.5f) {
    rig_.lookAtWeight = weight;
    rig_.bodyWeight = bodyWeight;
    rig_.headWeight = headWeight;
    rig_.eyesWeight = eyesWeight;
    rig_.clampWeight = clampWeight;
  }
  void SetTarget(AvatarTarget target, float targetNormalizedTime) {
    rig_.target = target;
    rig_.targetNormalizedTime = targetNormalizedTime;
  }

  // This animator's copies of the state machine behaviours of type B.
  template <class B>
  std::vector<B*> GetBehaviours() const {
    std::vector<B*> out;
    for (const auto& layer : layers_)
      for (const auto& state : layer.behaviours)
        for (const auto& b : state)
          if (auto* t = dynamic_cast<B*>(b.get())) out.push_back(t);
    return out;
  }
  template <class B>
  B* GetBehaviour() const {
    auto all = GetBehaviours<B>();
    return all.empty() ? nullptr : all.front();
  }

  // Steps the state machine by `deltaTime` seconds now (the engine's manual update).
  void Evaluate(float deltaTime);

  void Update() override;
  void OnEnable() override;

 private:
  CrossFadeRequest lastCrossFade_;
  int crossFadeCount_ = 0;
  struct Param {
    AnimatorControllerParameter info;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Layer {
    std::string name;
    int state = -1;
    float time = 0;  // seconds in the state, speed applied
    bool pendingEnter = true;
    int requestedState = -1;
    float requestedTime = 0;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
  };

  void Rebind();
  void ResetStates();
  Param* FindParam(int id);
  const Param* FindParam(int id) const;
  Param* FindParam(int id, AnimatorControllerParameterType type, const char* what);
  const AnimatorState* StateOf(int layer, int state) const;
  AnimatorStateInfo InfoOf(int layer) const;
  void StepLayer(int layerIndex, float dt);
  void EnterState(int layerIndex, int state, float normalizedTime);
  void ExitState(int layerIndex);
  const AnimatorStateTransition* FindTransition(int layerIndex);
  bool ConditionsHold(const AnimatorStateTransition& t, int layerIndex);
  void RaiseEvents(int layerIndex, float from, float to, bool includeFrom);
  bool StillRunning() const;

  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool keepAnimatorStateOnDisable_ = false;
  std::shared_ptr<RuntimeAnimatorController> controller_;
  const AnimatorController* source_ = nullptr;
  std::vector<Param> params_;
  mutable std::vector<AnimatorControllerParameter> paramInfos_;
  std::vector<Layer> layers_;
  bool stepping_ = false;
  bool rebindPending_ = false;
  std::vector<float> layerWeights_;  // by layer index; missing entries read as the default
  AnimatorRig rig_;
};

}  // namespace Engine
