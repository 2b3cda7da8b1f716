#include "battle/timeline/TimelineTracks.h"

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace Game {

using Engine::Animator;
using Engine::PlayableInput;

TimelineHandle* FindTimelineHandle(const Engine::PlayableDirector* director) {
  if (!director || !director->gameObject()) return nullptr;
  return director->gameObject()->GetComponentInParent<TimelineHandle>();
}

// ---------------------------------------------------------------- animator control

namespace {
// The engine reads an infinite normalised time as "from where the state is", which the
// stand-in animator keeps as the state's start.
float StartTime(float normalizedTime) { return std::isfinite(normalizedTime) ? normalizedTime : 0.0f; }
}  // namespace

void AnimatorControlBehaviourCrossFadeAnimator::Action(Animator& animator) {
  animator.CrossFade(AnimationStateName, TransitionDuration, Layer);
  if (std::isfinite(NormalizedTime)) animator.Play(AnimationStateName, Layer, NormalizedTime);
}

void AnimatorControlBehaviourPlayMecanimAnimation::Action(Animator& animator) {
  animator.Play(StateName, Layer, StartTime(Normalizedtime));
}

void AnimatorControlBehaviourSetLookAtPosition::Action(Animator& animator) {
  if (Engine::Transform* t = LookAtPosition.Get()) animator.SetLookAtPosition(t->Position());
}

void AnimatorControlBehaviourSetLookAtPosition::ResolveReferences(Engine::PlayableDirector& owner) {
  if (lookAtReference.empty()) return;
  Engine::Object* o = owner.GetReferenceValue(lookAtReference);
  if (auto* t = dynamic_cast<Engine::Transform*>(o))
    LookAtPosition = Engine::Ref<Engine::Transform>(t);
  else if (auto* go = dynamic_cast<Engine::GameObject*>(o))
    LookAtPosition = Engine::Ref<Engine::Transform>(go->transform());
}

std::unique_ptr<Engine::PlayableBehaviour> AnimatorControlClip::CreatePlayable(
    Engine::PlayableDirector& owner) {
  if (!templateBehaviour) return nullptr;
  std::unique_ptr<AnimatorControlBehaviour> b = templateBehaviour->Clone();
  b->actionSet = false;
  b->ResolveReferences(owner);
  return b;
}

void AnimatorControlMixerBehaviour::ProcessFrame(const Engine::TrackFrame& frame) {
  Animator* animator = dynamic_cast<Animator*>(frame.binding);
  if (!animator)
    if (auto* go = dynamic_cast<Engine::GameObject*>(frame.binding)) animator = go->GetComponent<Animator>();
  if (!animator) return;
  for (const PlayableInput& in : frame.inputs) {
    if (in.weight <= 0.5f) continue;
    auto* b = dynamic_cast<AnimatorControlBehaviour*>(in.behaviour);
    if (!b || b->actionSet) continue;
    b->Action(*animator);
    b->actionSet = true;
  }
}

// ---------------------------------------------------------------- custom events

std::unique_ptr<Engine::PlayableBehaviour> CustomEventControlClip::CreatePlayable(Engine::PlayableDirector&) {
  auto b = std::make_unique<CustomEventControlBehaviour>(templateBehaviour);
  b->infoSet = false;
  return b;
}

void CustomEventControlMixerBehaviour::ProcessFrame(const Engine::TrackFrame& frame) {
  const unsigned long long graph = frame.director ? frame.director->graphGeneration() : 0;
  for (const PlayableInput& in : frame.inputs) {
    if (in.weight <= 0.5f) continue;
    auto* b = dynamic_cast<CustomEventControlBehaviour*>(in.behaviour);
    if (!b || b->infoSet || b->eventKey.empty()) continue;
    b->infoSet = true;  // before the scripts run: they may stop or replay the cut-scene
    if (TimelineHandle* h = FindTimelineHandle(frame.director)) h->actionCustom.Invoke(b->eventKey);
    // A script that stopped or replayed the cut-scene ends this frame's events.
    if (frame.director && frame.director->graphGeneration() != graph) return;
  }
}

// ---------------------------------------------------------------- screen fades

std::unique_ptr<Engine::PlayableBehaviour> FadeTextureClip::CreatePlayable(Engine::PlayableDirector&) {
  return std::make_unique<FadeTextureBehaviour>(templateBehaviour);
}

Engine::Color FadeTextureMixerBehaviour::Blend(std::span<const PlayableInput> inputs) {
  Engine::Color colour = Engine::Color::Clear();
  for (const PlayableInput& in : inputs) {
    auto* b = dynamic_cast<const FadeTextureBehaviour*>(in.behaviour);
    if (!b) continue;
    const auto t = static_cast<float>(in.localTime);
    const auto d = static_cast<float>(in.duration);
    // A clip of no length is at its end colour (dividing by its length would give NaN).
    const Engine::Color at = d > 0 ? b->EndColor * (t / d) + b->StartColor * ((d - t) / d) : b->EndColor;
    colour = colour + at * in.weight;
  }
  return colour;
}

void FadeTextureMixerBehaviour::ProcessFrame(const Engine::TrackFrame& frame) {
  const Engine::Color colour = Blend(frame.inputs);
  if (!handle) handle = Engine::Ref<TimelineHandle>(FindTimelineHandle(frame.director));
  TimelineHandle* h = handle.Get();
  if (!h) return;
  h->SetFadeTextureInfo(colour, colour.a != 0.0f);
}

// ---------------------------------------------------------------- timeline data

namespace {

using Json = nlohmann::json;

Engine::Color ColorOr(const Json& j, const char* key, const Engine::Color& fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_array() || it->size() < 3)
    throw std::runtime_error(std::string("\"") + key + "\" is not [r, g, b, a]");
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
          it->size() > 3 ? (*it)[3].get<float>() : 1.0f};
}

glm::vec3 Vec3Or(const Json& j, const char* key, const glm::vec3& fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_array() || it->size() != 3)
    throw std::runtime_error(std::string("\"") + key + "\" is not [x, y, z]");
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

glm::quat QuatOr(const Json& j, const char* key, const glm::quat& fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_array() || it->size() != 4)
    throw std::runtime_error(std::string("\"") + key + "\" is not [x, y, z, w]");
  return {(*it)[3].get<float>(), (*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

template <class T>
T Value(const Json& j, const char* key, const T& fallback) {
  auto it = j.find(key);
  return it == j.end() || it->is_null() ? fallback : it->get<T>();
}

template <class B>
void RegisterAction(const std::string& action, std::function<void(B&, const Json&)> read) {
  Engine::TimelineTypes::RegisterClip(
      action + "AnimatorControlClip",
      [read = std::move(read)](const Json& j, std::string&) -> std::shared_ptr<Engine::PlayableAsset> {
        auto clip = std::make_shared<AnimatorControlClipOf<B>>();
        read(clip->behaviour(), j);
        return clip;
      });
}

Engine::AvatarIKGoal GoalOf(const Json& j) {
  const int g = Value(j, "Goal", 0);
  if (g < 0 || g > 3) throw std::runtime_error("\"Goal\" is not 0 to 3");
  return static_cast<Engine::AvatarIKGoal>(g);
}

}  // namespace

void RegisterTimelineTrackTypes() {
  using Engine::TimelineTypes;
  TimelineTypes::RegisterTrack("AnimatorControlTrack",
                               [] { return std::make_unique<AnimatorControlTrack>(); });
  TimelineTypes::RegisterTrack("CustomEventControlTrack",
                               [] { return std::make_unique<CustomEventControlTrack>(); });
  TimelineTypes::RegisterTrack("FadeTextureTrack", [] { return std::make_unique<FadeTextureTrack>(); });

  RegisterAction<AnimatorControlBehaviourCrossFadeAnimator>("CrossFadeAnimator", [](auto& b, const Json& j) {
    b.AnimationStateName = Value<std::string>(j, "AnimationStateName", "");
    b.TransitionDuration = Value(j, "TransitionDuration", 1.0f);
    b.Layer = Value(j, "Layer", -1);
    b.NormalizedTime = Value(j, "NormalizedTime", kNoNormalizedTime);
  });
  RegisterAction<AnimatorControlBehaviourPlayMecanimAnimation>(
      "PlayMecanimAnimation", [](auto& b, const Json& j) {
        b.StateName = Value<std::string>(j, "StateName", "");
        b.Layer = Value(j, "Layer", -1);
        b.Normalizedtime = Value(j, "Normalizedtime", kNoNormalizedTime);
      });
  RegisterAction<AnimatorControlBehaviourSetBool>("SetBool", [](auto& b, const Json& j) {
    b.BoolName = Value<std::string>(j, "BoolName", "");
    b.Value = Value(j, "Value", false);
  });
  RegisterAction<AnimatorControlBehaviourSetFloat>("SetFloat", [](auto& b, const Json& j) {
    b.FloatName = Value<std::string>(j, "FloatName", "");
    b.Value = Value(j, "Value", 0.0f);
  });
  RegisterAction<AnimatorControlBehaviourSetInteger>("SetInteger", [](auto& b, const Json& j) {
    b.IntegerName = Value<std::string>(j, "IntegerName", "");
    b.Value = Value(j, "Value", 0);
  });
  RegisterAction<AnimatorControlBehaviourSetTrigger>(
      "SetTrigger", [](auto& b, const Json& j) { b.TriggerName = Value<std::string>(j, "TriggerName", ""); });
  RegisterAction<AnimatorControlBehaviourSetLayerWeight>("SetLayerWeight", [](auto& b, const Json& j) {
    b.LayerIndex = Value(j, "LayerIndex", 0);
    b.Weight = Value(j, "Weight", 0.0f);
  });
  RegisterAction<AnimatorControlBehaviourSetIKPosition>("SetIKPosition", [](auto& b, const Json& j) {
    b.Goal = GoalOf(j);
    b.GoalPosition = Vec3Or(j, "GoalPosition", glm::vec3(0.0f));
  });
  RegisterAction<AnimatorControlBehaviourSetIKPositionWeight>("SetIKPositionWeight",
                                                              [](auto& b, const Json& j) {
                                                                b.Goal = GoalOf(j);
                                                                b.Value = Value(j, "Value", 0.0f);
                                                              });
  RegisterAction<AnimatorControlBehaviourSetIKRotation>("SetIKRotation", [](auto& b, const Json& j) {
    b.Goal = GoalOf(j);
    b.GoalRotation = QuatOr(j, "GoalRotation", glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  });
  RegisterAction<AnimatorControlBehaviourSetIKRotationWeight>("SetIKRotationWeight",
                                                              [](auto& b, const Json& j) {
                                                                b.Goal = GoalOf(j);
                                                                b.Value = Value(j, "Value", 0.0f);
                                                              });
  RegisterAction<AnimatorControlBehaviourSetLookAtPosition>("SetLookAtPosition", [](auto& b, const Json& j) {
    b.lookAtReference = Value<std::string>(j, "LookAtPosition", "");
  });
  RegisterAction<AnimatorControlBehaviourSetLookAtWeight>("SetLookAtWeight", [](auto& b, const Json& j) {
    b.Weight = Value(j, "Weight", 0.0f);
    b.BodyWeight = Value(j, "BodyWeight", 0.0f);
    b.HeadWeight = Value(j, "HeadWeight", 1.0f);
    b.EyesWeight = Value(j, "EyesWeight", 0.0f);
    b.ClampWeight = Value(j, "ClampWeight", 0.5f);
  });
  RegisterAction<AnimatorControlBehaviourSetTarget>("SetTarget", [](auto& b, const Json& j) {
    const int target = Value(j, "TargetIndex", 0);
    if (target < 0 || target > 5) throw std::runtime_error("\"TargetIndex\" is not 0 to 5");
    b.TargetIndex = static_cast<Engine::AvatarTarget>(target);
    b.TargetNormalizedTime = Value(j, "TargetNormalizedTime", 0.0f);
  });
  RegisterAction<AnimatorControlBehaviourLookAtTarget>("LookAtTarget", [](auto&, const Json&) {});

  TimelineTypes::RegisterClip("CustomEventControlClip",
                              [](const Json& j, std::string&) -> std::shared_ptr<Engine::PlayableAsset> {
                                auto clip = std::make_shared<CustomEventControlClip>();
                                clip->templateBehaviour.eventKey = Value<std::string>(j, "eventKey", "");
                                return clip;
                              });
  TimelineTypes::RegisterClip(
      "FadeTextureClip", [](const Json& j, std::string&) -> std::shared_ptr<Engine::PlayableAsset> {
        auto clip = std::make_shared<FadeTextureClip>();
        clip->templateBehaviour.StartColor = ColorOr(j, "StartColor", Engine::Color::Black());
        clip->templateBehaviour.EndColor = ColorOr(j, "EndColor", Engine::Color::Black());
        return clip;
      });
}

}  // namespace Game
