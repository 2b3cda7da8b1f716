#pragma once
// The custom track kinds cut-scene authors place on a timeline beside the built-in
// ones. Each kind has a track (makes the mixer), a clip (holds a template behaviour;
// every playback instance is a copy of it, so a replay starts afresh), a behaviour
// (the clip's data and state) and a mixer (the per-frame logic over the track's clips):
//   - animator control: each clip performs one action on the bound animator, once,
//     on the first frame its weight exceeds one half;
//   - custom event: each clip raises its event key to the scripts through the
//     TimelineHandle above the director, once, likewise;
//   - fade: the clips blend a full-screen colour, which the TimelineHandle draws.
// RegisterTimelineTrackTypes() names them all for timeline data. Main thread only.

#include <limits>
#include <memory>
#include <span>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/timeline/TimelineHandle.h"
#include "engine/animation/Animator.h"
#include "engine/core/Color.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace Game {

// Track and clip type names for timeline data: "AnimatorControlTrack" with the clips
// "<Action>AnimatorControlClip" (fields as the behaviours name them), "CustomEventControlTrack"
// with "CustomEventControlClip" ("eventKey"), "FadeTextureTrack" with "FadeTextureClip"
// ("StartColor", "EndColor" as [r, g, b, a]). Idempotent.
void RegisterTimelineTrackTypes();

// The TimelineHandle on the director's scene object or the nearest ancestor, or null.
TimelineHandle* FindTimelineHandle(const Engine::PlayableDirector* director);

// ---------------------------------------------------------------- animator control

class AnimatorControlBehaviour : public Engine::PlayableBehaviour {
 public:
  bool actionSet = false;
  virtual void Action(Engine::Animator& /*animator*/) {}
  virtual std::unique_ptr<AnimatorControlBehaviour> Clone() const = 0;
  // Resolves scene references through the director when a playback instance is made.
  virtual void ResolveReferences(Engine::PlayableDirector& /*owner*/) {}
};

template <class Derived>
class AnimatorControlBehaviourOf : public AnimatorControlBehaviour {
 public:
  std::unique_ptr<AnimatorControlBehaviour> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

inline constexpr float kNoNormalizedTime = -std::numeric_limits<float>::infinity();

class AnimatorControlBehaviourCrossFadeAnimator final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourCrossFadeAnimator> {
 public:
  std::string AnimationStateName;
  float TransitionDuration = 1;
  int Layer = -1;
  float NormalizedTime = kNoNormalizedTime;
  void Action(Engine::Animator& animator) override;
};
class AnimatorControlBehaviourPlayMecanimAnimation final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourPlayMecanimAnimation> {
 public:
  std::string StateName;
  int Layer = -1;
  float Normalizedtime = kNoNormalizedTime;
  void Action(Engine::Animator& animator) override;
};
class AnimatorControlBehaviourSetBool final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourSetBool> {
 public:
  std::string BoolName;
  bool Value = false;
  void Action(Engine::Animator& animator) override { animator.SetBool(BoolName, Value); }
};
class AnimatorControlBehaviourSetFloat final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourSetFloat> {
 public:
  std::string FloatName;
  float Value = 0;
  void Action(Engine::Animator& animator) override { animator.SetFloat(FloatName, Value); }
};
class AnimatorControlBehaviourSetInteger final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourSetInteger> {
 public:
  std::string IntegerName;
  int Value = 0;
  void Action(Engine::Animator& animator) override { animator.SetInteger(IntegerName, Value); }
};
class AnimatorControlBehaviourSetTrigger final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourSetTrigger> {
 public:
  std::string TriggerName;
  void Action(Engine::Animator& animator) override { animator.SetTrigger(TriggerName); }
};
class AnimatorControlBehaviourSetLayerWeight final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourSetLayerWeight> {
 public:
  int LayerIndex = 0;
  float Weight = 0;
  void Action(Engine::Animator& animator) override { animator.SetLayerWeight(LayerIndex, Weight); }
};
class AnimatorControlBehaviourSetIKPosition final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourSetIKPosition> {
 public:
  Engine::AvatarIKGoal Goal = Engine::AvatarIKGoal::LeftFoot;
  glm::vec3 GoalPosition{0.0f};
  void Action(Engine::Animator& animator) override { animator.SetIKPosition(Goal, GoalPosition); }
};
class AnimatorControlBehaviourSetIKPositionWeight final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourSetIKPositionWeight> {
 public:
  Engine::AvatarIKGoal Goal = Engine::AvatarIKGoal::LeftFoot;
  float Value = 0;
  void Action(Engine::Animator& animator) override { animator.SetIKPositionWeight(Goal, Value); }
};
class AnimatorControlBehaviourSetIKRotation final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourSetIKRotation> {
 public:
  Engine::AvatarIKGoal Goal = Engine::AvatarIKGoal::LeftFoot;
  glm::quat GoalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  void Action(Engine::Animator& animator) override { animator.SetIKRotation(Goal, GoalRotation); }
};
class AnimatorControlBehaviourSetIKRotationWeight final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourSetIKRotationWeight> {
 public:
  Engine::AvatarIKGoal Goal = Engine::AvatarIKGoal::LeftFoot;
  float Value = 0;
  void Action(Engine::Animator& animator) override { animator.SetIKRotationWeight(Goal, Value); }
};
class AnimatorControlBehaviourSetLookAtPosition final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourSetLookAtPosition> {
 public:
  Engine::Ref<Engine::Transform> LookAtPosition;
  std::string lookAtReference;  // the director's exposed reference, when the data names one
  void Action(Engine::Animator& animator) override;
  void ResolveReferences(Engine::PlayableDirector& owner) override;
};
class AnimatorControlBehaviourSetLookAtWeight final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourSetLookAtWeight> {
 public:
  float Weight = 0;
  float BodyWeight = 0;
  float HeadWeight = 1;
  float EyesWeight = 0;
  float ClampWeight = 0.5f;
  void Action(Engine::Animator& animator) override {
    animator.SetLookAtWeight(Weight, BodyWeight, HeadWeight, EyesWeight, ClampWeight);
  }
};
class AnimatorControlBehaviourSetTarget final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourSetTarget> {
 public:
  Engine::AvatarTarget TargetIndex = Engine::AvatarTarget::Root;
  float TargetNormalizedTime = 0;
  void Action(Engine::Animator& animator) override { animator.SetTarget(TargetIndex, TargetNormalizedTime); }
};
class AnimatorControlBehaviourLookAtTarget final
    : public AnimatorControlBehaviourOf<AnimatorControlBehaviourLookAtTarget> {};

// The base clip: a template behaviour; each playback instance is a copy with actionSet clear.
class AnimatorControlClip : public Engine::PlayableAsset {
 public:
  explicit AnimatorControlClip(std::unique_ptr<AnimatorControlBehaviour> behaviour)
      : templateBehaviour(std::move(behaviour)) {}
  std::unique_ptr<AnimatorControlBehaviour> templateBehaviour;
  std::unique_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::PlayableDirector& owner) override;
};

// One clip class per action, holding that action's behaviour.
template <class B>
class AnimatorControlClipOf final : public AnimatorControlClip {
 public:
  AnimatorControlClipOf() : AnimatorControlClip(std::make_unique<B>()) {}
  B& behaviour() { return static_cast<B&>(*templateBehaviour); }
};

using CrossFadeAnimatorAnimatorControlClip = AnimatorControlClipOf<AnimatorControlBehaviourCrossFadeAnimator>;
using PlayMecanimAnimationAnimatorControlClip =
    AnimatorControlClipOf<AnimatorControlBehaviourPlayMecanimAnimation>;
using SetBoolAnimatorControlClip = AnimatorControlClipOf<AnimatorControlBehaviourSetBool>;
using SetFloatAnimatorControlClip = AnimatorControlClipOf<AnimatorControlBehaviourSetFloat>;
using SetIntegerAnimatorControlClip = AnimatorControlClipOf<AnimatorControlBehaviourSetInteger>;
using SetTriggerAnimatorControlClip = AnimatorControlClipOf<AnimatorControlBehaviourSetTrigger>;
using SetLayerWeightAnimatorControlClip = AnimatorControlClipOf<AnimatorControlBehaviourSetLayerWeight>;
using SetIKPositionAnimatorControlClip = AnimatorControlClipOf<AnimatorControlBehaviourSetIKPosition>;
using SetIKPositionWeightAnimatorControlClip =
    AnimatorControlClipOf<AnimatorControlBehaviourSetIKPositionWeight>;
using SetIKRotationAnimatorControlClip = AnimatorControlClipOf<AnimatorControlBehaviourSetIKRotation>;
using SetIKRotationWeightAnimatorControlClip =
    AnimatorControlClipOf<AnimatorControlBehaviourSetIKRotationWeight>;
using SetLookAtPositionAnimatorControlClip = AnimatorControlClipOf<AnimatorControlBehaviourSetLookAtPosition>;
using SetLookAtWeightAnimatorControlClip = AnimatorControlClipOf<AnimatorControlBehaviourSetLookAtWeight>;
using SetTargetAnimatorControlClip = AnimatorControlClipOf<AnimatorControlBehaviourSetTarget>;
using LookAtTargetAnimatorControlClip = AnimatorControlClipOf<AnimatorControlBehaviourLookAtTarget>;

class AnimatorControlMixerBehaviour final : public Engine::PlayableBehaviour {
 public:
  void ProcessFrame(const Engine::TrackFrame& frame) override;
};

class AnimatorControlTrack final : public Engine::TrackAsset {
 public:
  std::string_view TypeName() const override { return "AnimatorControlTrack"; }
  std::unique_ptr<Engine::PlayableBehaviour> CreateTrackMixer(Engine::PlayableDirector&, int) override {
    return std::make_unique<AnimatorControlMixerBehaviour>();
  }
};

// ---------------------------------------------------------------- custom events

class CustomEventControlBehaviour final : public Engine::PlayableBehaviour {
 public:
  std::string eventKey;
  bool infoSet = false;
};

class CustomEventControlClip final : public Engine::PlayableAsset {
 public:
  CustomEventControlBehaviour templateBehaviour;
  std::unique_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::PlayableDirector& owner) override;
};

class CustomEventControlMixerBehaviour final : public Engine::PlayableBehaviour {
 public:
  void ProcessFrame(const Engine::TrackFrame& frame) override;
};

class CustomEventControlTrack final : public Engine::TrackAsset {
 public:
  std::string_view TypeName() const override { return "CustomEventControlTrack"; }
  std::string_view DefaultClipType() const override { return "CustomEventControlClip"; }
  std::unique_ptr<Engine::PlayableBehaviour> CreateTrackMixer(Engine::PlayableDirector&, int) override {
    return std::make_unique<CustomEventControlMixerBehaviour>();
  }
};

// ---------------------------------------------------------------- screen fades

class FadeTextureBehaviour final : public Engine::PlayableBehaviour {
 public:
  Engine::Color StartColor = Engine::Color::Black();
  Engine::Color EndColor = Engine::Color::Black();
};

class FadeTextureClip final : public Engine::PlayableAsset {
 public:
  FadeTextureBehaviour templateBehaviour;
  std::unique_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::PlayableDirector& owner) override;
  Engine::ClipCaps clipCaps() const override { return Engine::ClipCaps::Blending; }
};

class FadeTextureMixerBehaviour final : public Engine::PlayableBehaviour {
 public:
  Engine::Ref<TimelineHandle> handle;  // found on first use
  // The blended colour of the frame's clips.
  static Engine::Color Blend(std::span<const Engine::PlayableInput> inputs);
  void ProcessFrame(const Engine::TrackFrame& frame) override;
};

class FadeTextureTrack final : public Engine::TrackAsset {
 public:
  std::string_view TypeName() const override { return "FadeTextureTrack"; }
  std::string_view DefaultClipType() const override { return "FadeTextureClip"; }
  std::unique_ptr<Engine::PlayableBehaviour> CreateTrackMixer(Engine::PlayableDirector&, int) override {
    return std::make_unique<FadeTextureMixerBehaviour>();
  }
};

}  // namespace Game
