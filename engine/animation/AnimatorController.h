#pragma once
// Animator controllers: parameters, layers of states with transitions driven by the
// parameters, and state machine behaviours. An override controller swaps clips by the
// original clip's name and keeps everything else of its base. Controllers are built
// once (by code or by a loader) and then shared by every animator that plays them.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Engine {

class Animator;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

// Instant transitions: the destination is entered on the frame the conditions hold.
struct AnimatorStateTransition {
  std::string destinationState;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised time of the source state
};

// Behaviours attached to a state. The controller holds prototypes; each animator plays
// its own copies, so run-time fields are per animator as the engine does it.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

template <class Derived>
class StateMachineBehaviourOf : public StateMachineBehaviour {
 public:
  std::unique_ptr<StateMachineBehaviour> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

struct AnimatorState {
  std::string name;
  std::string tag;
  AnimationClipPtr motion;  // none: a one-second empty state
  float speed = 1.0f;
  std::vector<AnimatorStateTransition> transitions;
  std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;

  template <class B>
  B* AddStateMachineBehaviour(B prototype = B()) {
    auto b = std::make_shared<B>(std::move(prototype));
    behaviours.push_back(b);
    return b.get();
  }
  AnimatorStateTransition& AddTransition(std::string destination) {
    transitions.push_back({std::move(destination), {}, false, 1.0f});
    return transitions.back();
  }
};

struct AnimatorControllerLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorStateTransition> anyStateTransitions;

  AnimatorState& AddState(std::string stateName, AnimationClipPtr clip = nullptr) {
    states.push_back({});
    states.back().name = std::move(stateName);
    states.back().motion = std::move(clip);
    return states.back();
  }
  AnimatorState* FindState(std::string_view stateName);
  const AnimatorState* FindState(std::string_view stateName) const;
};

class AnimatorController;

class RuntimeAnimatorController : public Object {
 public:
  using Object::Object;
  // Every clip the controller plays, overrides applied.
  virtual std::vector<AnimationClipPtr> animationClips() const = 0;
  // The controller that holds the states and parameters.
  virtual const AnimatorController* Source() const = 0;
  // The clip played in place of `original`.
  virtual AnimationClipPtr ResolveClip(const AnimationClipPtr& original) const = 0;

 private:
  void DestroyNow() override {}
};

class AnimatorController final : public RuntimeAnimatorController {
 public:
  explicit AnimatorController(std::string name = "Controller") : RuntimeAnimatorController(std::move(name)) {}

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  AnimatorControllerParameter& AddParameter(std::string paramName, AnimatorControllerParameterType type);
  AnimatorControllerLayer& AddLayer(std::string layerName);

  std::vector<AnimationClipPtr> animationClips() const override;
  const AnimatorController* Source() const override { return this; }
  AnimationClipPtr ResolveClip(const AnimationClipPtr& original) const override { return original; }
};

class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base = nullptr,
                                      std::string name = "Override")
      : RuntimeAnimatorController(std::move(name)), base_(std::move(base)) {}

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return base_; }
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> base) {
    base_ = std::move(base);
  }

  // The override of the clip named `originalName`, or that original clip when it has
  // none; none when the base plays no clip of that name.
  AnimationClipPtr operator[](std::string_view originalName) const;
  // Overrides (or, with none, restores) the clip named `originalName`.
  void Set(std::string_view originalName, AnimationClipPtr clip);
  int overridesCount() const;
  // (original, override) for every original clip of the base; override none when unset.
  void GetOverrides(std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>>& out) const;
  // Applies every pair in one call; the stand-in counts the calls.
  void ApplyOverrides(const std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>>& overrides);
  int applyOverridesCount() const { return applyOverridesCount_; }

  std::vector<AnimationClipPtr> animationClips() const override;
  const AnimatorController* Source() const override { return base_ ? base_->Source() : nullptr; }
  AnimationClipPtr ResolveClip(const AnimationClipPtr& original) const override;

 private:
  std::vector<AnimationClipPtr> BaseClips() const;
  std::shared_ptr<RuntimeAnimatorController> base_;
  std::map<std::string, AnimationClipPtr, std::less<>> overrides_;
  int applyOverridesCount_ = 0;
};

}  // namespace Engine
