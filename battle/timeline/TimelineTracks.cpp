/*
 * Runs the cut-scene's own tracks and reads them from timeline data. Registration maps type names
 * to factories; a clip factory fills a template behaviour from JSON, and CreatePlayable copies
 * that template for each playable. Every frame the mixers go through the track's inputs: animator
 * actions and custom events fire once per playable, while fades are blended anew each time. Events
 * and fades reach the game through the TimelineHandle found from the director. Malformed data is
 * refused with an exception that names the key.
 */
#include "battle/timeline/TimelineTracks.h"

#include <cmath>
#include <functional>

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonNumbers.h"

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

// A finite start time is applied by a Play of the same state after the cross-fade; without one the
// cross-fade stands alone.
void AnimatorControlBehaviourCrossFadeAnimator::Action(Animator& animator) {
  animator.CrossFade(AnimationStateName, TransitionDuration, Layer);
  if (std::isfinite(NormalizedTime)) animator.Play(AnimationStateName, Layer, NormalizedTime);
}

void AnimatorControlBehaviourPlayMecanimAnimation::Action(Animator& animator) {
  animator.Play(StateName, Layer, StartTime(Normalizedtime));
}

// Does nothing while no transform has been resolved.
void AnimatorControlBehaviourSetLookAtPosition::Action(Animator& animator) {
  if (Engine::Transform* t = LookAtPosition.Get()) animator.SetLookAtPosition(t->Position());
}

// The name is looked up in the director's reference table and may stand for a transform or a game
// object, whose transform is then used. A null or another kind of object leaves LookAtPosition as
// it was.
void AnimatorControlBehaviourSetLookAtPosition::ResolveReferences(Engine::PlayableDirector& owner) {
  if (lookAtReference.empty()) return;
  Engine::Object* o = owner.GetReferenceValue(lookAtReference);
  if (auto* t = dynamic_cast<Engine::Transform*>(o))
    LookAtPosition = Engine::Ref<Engine::Transform>(t);
  else if (auto* go = dynamic_cast<Engine::GameObject*>(o))
    LookAtPosition = Engine::Ref<Engine::Transform>(go->transform());
}

// Each playable gets its own clone, because the clip's template is shared: the fired flag and the
// resolved transform belong to one director's graph. Clearing the flag lets the action run again
// in a new graph.
std::unique_ptr<Engine::PlayableBehaviour> AnimatorControlClip::CreatePlayable(
    Engine::PlayableDirector& owner) {
  if (!templateBehaviour) return nullptr;
  std::unique_ptr<AnimatorControlBehaviour> b = templateBehaviour->Clone();
  b->actionSet = false;
  b->ResolveReferences(owner);
  return b;
}

// Runs each clip's action once, in the first frame where its weight is above one half. With two
// overlapping clips at 0.4 and 0.6 only the second fires; at exactly 0.5 each, neither does.
void AnimatorControlMixerBehaviour::ProcessFrame(const Engine::TrackFrame& frame) {
  // The track may be bound to the animator itself or to a game object that carries one;
  // TimelineHandle binds game objects.
  Animator* animator = dynamic_cast<Animator*>(frame.binding);
  if (!animator)
    if (auto* go = dynamic_cast<Engine::GameObject*>(frame.binding)) animator = go->GetComponent<Animator>();
  // Leaves before any flag is set, so the actions stay pending until an animator is there.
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
  // A copy with its flag cleared, so a new graph raises the event again.
  auto b = std::make_unique<CustomEventControlBehaviour>(templateBehaviour);
  b->infoSet = false;
  return b;
}

void CustomEventControlMixerBehaviour::ProcessFrame(const Engine::TrackFrame& frame) {
  // Taken before any script runs. The inputs belong to this graph, so a changed number after an
  // event means they must not be read further.
  const unsigned long long graph = frame.director ? frame.director->graphGeneration() : 0;
  for (const PlayableInput& in : frame.inputs) {
    if (in.weight <= 0.5f) continue;
    auto* b = dynamic_cast<CustomEventControlBehaviour*>(in.behaviour);
    // A clip without a key raises nothing.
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

// Adds up the colours of the fade clips, each scaled by its weight. The weights are not
// normalised: a lone clip easing in at weight 0.5 gives half its colour, alpha included. Without
// fade clips the sum stays clear.
Engine::Color FadeTextureMixerBehaviour::Blend(std::span<const PlayableInput> inputs) {
  Engine::Color colour = Engine::Color::Clear();
  for (const PlayableInput& in : inputs) {
    auto* b = dynamic_cast<const FadeTextureBehaviour*>(in.behaviour);
    if (!b) continue;
    // A clip of 2 s at 0.5 s takes a quarter of its end colour and three quarters of its start
    // colour.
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
  // The handle is kept between frames and searched for again only while there is none or after it
  // has been destroyed.
  if (!handle) handle = Engine::Ref<TimelineHandle>(FindTimelineHandle(frame.director));
  TimelineHandle* h = handle.Get();
  if (!h) return;
  // Runs with zero alpha too: that call switches off the fade drawn for an earlier frame.
  h->SetFadeTextureInfo(colour, colour.a != 0.0f);
}

// ---------------------------------------------------------------- timeline data

namespace {

using Json = nlohmann::json;

// Being marked as never returning, it lets the readers below go on without an else: past a call to
// it the value has the right kind.
[[noreturn]] void Refuse(const char* key, const char* what) {
  throw std::runtime_error(std::string("\"") + key + "\" " + what);
}

// A number a float cannot hold (1e300) would be undefined once narrowed: refused by name.
float FloatOf(const Json& v, const char* key, const char* what) {
  if (!v.is_number()) Refuse(key, what);
  const double d = v.get<double>();
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // along with infinity.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) Refuse(key, "is outside the range of a float");
  return static_cast<float>(d);
}

// Three numbers mean an opaque colour: [1, 0, 0] becomes red with alpha 1. Only a missing key
// gives the fallback; unlike in Value, a null is refused, as it is no array.
Engine::Color ColorOr(const Json& j, const char* key, const Engine::Color& fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_array() || it->size() < 3 || it->size() > 4) Refuse(key, "is not [r, g, b, a]");
  const Json& c = *it;
  const char* what = "is not [r, g, b, a]";
  return {FloatOf(c[0], key, what), FloatOf(c[1], key, what), FloatOf(c[2], key, what),
          c.size() > 3 ? FloatOf(c[3], key, what) : 1.0f};
}

glm::vec3 Vec3Or(const Json& j, const char* key, const glm::vec3& fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  const char* what = "is not [x, y, z]";
  if (!it->is_array() || it->size() != 3) Refuse(key, what);
  return {FloatOf((*it)[0], key, what), FloatOf((*it)[1], key, what), FloatOf((*it)[2], key, what)};
}

// The data puts w last, while the glm constructor takes it first, hence the index order 3, 0, 1,
// 2: [0, 0, 0, 1] gives the identity. The length is not checked or normalised.
glm::quat QuatOr(const Json& j, const char* key, const glm::quat& fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  const char* what = "is not [x, y, z, w]";
  if (!it->is_array() || it->size() != 4) Refuse(key, what);
  const Json& q = *it;
  return {FloatOf(q[3], key, what), FloatOf(q[0], key, what), FloatOf(q[1], key, what),
          FloatOf(q[2], key, what)};
}

// A member by its key, or `fallback` when it is missing or null; a value of the wrong
// kind, or a number the type cannot hold, is refused with the key.
float Value(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it == j.end() || it->is_null() ? fallback : FloatOf(*it, key, "is not a number");
}
// The type of `fallback` picks the overload, so a float field needs a float literal: with 1 in
// place of 1.0f its value would be read as an int.
int Value(const Json& j, const char* key, int fallback) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  if (!it->is_number()) Refuse(key, "is not a number");
  return Engine::JsonToInt<int>(*it, std::string("\"") + key + "\"");
}
bool Value(const Json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  if (!it->is_boolean()) Refuse(key, "is not a boolean");
  return it->get<bool>();
}
// A missing or null text reads as empty, which the behaviours take as not set for an event key or
// a look-at reference.
std::string Text(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return {};
  if (!it->is_string()) Refuse(key, "is not a string");
  return it->get<std::string>();
}

// Registers the clip type of one animator action: "SetBool" becomes "SetBoolAnimatorControlClip".
// The factory makes a new clip per call and lets `read` fill its behaviour. Callers have to name
// B, since a generic lambda gives the compiler nothing to deduce it from.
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

// The range is checked before the cast, so no value outside the four goals reaches the animator; a
// missing goal means 0.
Engine::AvatarIKGoal GoalOf(const Json& j) {
  const int g = Value(j, "Goal", 0);
  if (g < 0 || g > 3) throw std::runtime_error("\"Goal\" is not 0 to 3");
  return static_cast<Engine::AvatarIKGoal>(g);
}

}  // namespace

// Has to run before timeline data that names these types is read. The strings, both type names and
// member keys, are the data format: changing one here leaves existing data unread.
void RegisterTimelineTrackTypes() {
  using Engine::TimelineTypes;
  TimelineTypes::RegisterTrack("AnimatorControlTrack",
                               [] { return std::make_unique<AnimatorControlTrack>(); });
  TimelineTypes::RegisterTrack("CustomEventControlTrack",
                               [] { return std::make_unique<CustomEventControlTrack>(); });
  TimelineTypes::RegisterTrack("FadeTextureTrack", [] { return std::make_unique<FadeTextureTrack>(); });

  RegisterAction<AnimatorControlBehaviourCrossFadeAnimator>("CrossFadeAnimator", [](auto& b, const Json& j) {
    b.AnimationStateName = Text(j, "AnimationStateName");
    b.TransitionDuration = Value(j, "TransitionDuration", 1.0f);
    b.Layer = Value(j, "Layer", -1);
    b.NormalizedTime = Value(j, "NormalizedTime", kNoNormalizedTime);
  });
  RegisterAction<AnimatorControlBehaviourPlayMecanimAnimation>(
      "PlayMecanimAnimation", [](auto& b, const Json& j) {
        b.StateName = Text(j, "StateName");
        b.Layer = Value(j, "Layer", -1);
        // Keys are matched exactly, and this one has a small t, unlike the "NormalizedTime" of the
        // cross-fade.
        b.Normalizedtime = Value(j, "Normalizedtime", kNoNormalizedTime);
      });
  RegisterAction<AnimatorControlBehaviourSetBool>("SetBool", [](auto& b, const Json& j) {
    b.BoolName = Text(j, "BoolName");
    b.Value = Value(j, "Value", false);
  });
  RegisterAction<AnimatorControlBehaviourSetFloat>("SetFloat", [](auto& b, const Json& j) {
    b.FloatName = Text(j, "FloatName");
    b.Value = Value(j, "Value", 0.0f);
  });
  RegisterAction<AnimatorControlBehaviourSetInteger>("SetInteger", [](auto& b, const Json& j) {
    b.IntegerName = Text(j, "IntegerName");
    b.Value = Value(j, "Value", 0);
  });
  RegisterAction<AnimatorControlBehaviourSetTrigger>(
      "SetTrigger", [](auto& b, const Json& j) { b.TriggerName = Text(j, "TriggerName"); });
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
    // glm takes w first, so this is the identity rotation.
    b.GoalRotation = QuatOr(j, "GoalRotation", glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  });
  RegisterAction<AnimatorControlBehaviourSetIKRotationWeight>("SetIKRotationWeight",
                                                              [](auto& b, const Json& j) {
                                                                b.Goal = GoalOf(j);
                                                                b.Value = Value(j, "Value", 0.0f);
                                                              });
  // Only the name is stored here; the transform is found in ResolveReferences, once there is a
  // director to ask.
  RegisterAction<AnimatorControlBehaviourSetLookAtPosition>(
      "SetLookAtPosition", [](auto& b, const Json& j) { b.lookAtReference = Text(j, "LookAtPosition"); });
  RegisterAction<AnimatorControlBehaviourSetLookAtWeight>("SetLookAtWeight", [](auto& b, const Json& j) {
    // With only "Weight" given, the head alone turns: body and eyes default to 0.
    b.Weight = Value(j, "Weight", 0.0f);
    b.BodyWeight = Value(j, "BodyWeight", 0.0f);
    b.HeadWeight = Value(j, "HeadWeight", 1.0f);
    b.EyesWeight = Value(j, "EyesWeight", 0.0f);
    b.ClampWeight = Value(j, "ClampWeight", 0.5f);
  });
  RegisterAction<AnimatorControlBehaviourSetTarget>("SetTarget", [](auto& b, const Json& j) {
    // Checked as an int first, because the cast would accept a number that is no target.
    const int target = Value(j, "TargetIndex", 0);
    if (target < 0 || target > 5) throw std::runtime_error("\"TargetIndex\" is not 0 to 5");
    b.TargetIndex = static_cast<Engine::AvatarTarget>(target);
    b.TargetNormalizedTime = Value(j, "TargetNormalizedTime", 0.0f);
  });
  // Reads no members, but the name must still be known for timelines that contain such a clip.
  RegisterAction<AnimatorControlBehaviourLookAtTarget>("LookAtTarget", [](auto&, const Json&) {});

  TimelineTypes::RegisterClip("CustomEventControlClip",
                              [](const Json& j, std::string&) -> std::shared_ptr<Engine::PlayableAsset> {
                                auto clip = std::make_shared<CustomEventControlClip>();
                                clip->templateBehaviour.eventKey = Text(j, "eventKey");
                                return clip;
                              });
  TimelineTypes::RegisterClip(
      "FadeTextureClip", [](const Json& j, std::string&) -> std::shared_ptr<Engine::PlayableAsset> {
        auto clip = std::make_shared<FadeTextureClip>();
        // Both ends default to black, so a clip that gives only "EndColor": [0, 0, 0, 0] fades
        // from black to clear, at alpha 0.5 halfway. The fourth number is needed there, as three
        // would mean alpha 1.
        clip->templateBehaviour.StartColor = ColorOr(j, "StartColor", Engine::Color::Black());
        clip->templateBehaviour.EndColor = ColorOr(j, "EndColor", Engine::Color::Black());
        return clip;
      });
}

}  // namespace Game
