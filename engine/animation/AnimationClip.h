#pragma once
// Animation clips as the animator plays them: a length, a loop flag and events at clip
// times. The animator only needs time; the legacy player (Animation.h) also samples the
// clip's curves onto transforms and cameras. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Object.h"

namespace Engine {

// What the animator knows about the state a layer is in, as the engine hands it to
// state machine behaviours and event receivers.
struct AnimatorStateInfo {
  int fullPathHash = 0;   // hash of "Layer.State"
  int shortNameHash = 0;  // hash of "State"
  int tagHash = 0;
  float normalizedTime = 0;  // whole part = completed cycles; keeps growing past 1
  float length = 0;          // seconds of one cycle
  float speed = 1;
  float speedMultiplier = 1;
  bool loop = false;

  // Matches the short name or the full "Layer.State" path.
  bool IsName(const std::string& name) const;
  bool IsTag(const std::string& tag) const;
};

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
  AnimatorStateInfo animatorStateInfo;  // filled in when the animator raises it
};

// Components that want the animation events of the animator on their object implement
// this; the animator calls every receiver on its object in component order.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& evt) = 0;
};

class AnimationClip final : public Object {
 public:
  explicit AnimationClip(std::string name, float length = 1.0f, bool isLooping = false)
      : Object(std::move(name)), length(length), isLooping(isLooping) {}

  float length;
  bool isLooping;
  float frameRate = 30.0f;
  std::vector<AnimationEvent> events;

  // How a legacy animation player treats the clip's end (Default: as `isLooping`).
  WrapMode wrapMode = WrapMode::Default;

  void AddEvent(AnimationEvent evt) { events.push_back(std::move(evt)); }

  // A curve the legacy player samples: `property` of the object at `path` below the
  // player's object (empty: that object itself). Properties: "localPosition.x" (.y, .z),
  // "localRotation.x" (.y, .z, .w; the result is normalised), "localScale.x" (.y, .z),
  // and "field of view" of a camera there.
  struct CurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
  };
  std::vector<CurveBinding> curves;
  // Replaces the curve of the same path and property; an empty curve removes it.
  void SetCurve(std::string relativePath, std::string property, AnimationCurve curve) {
    for (auto it = curves.begin(); it != curves.end(); ++it)
      if (it->path == relativePath && it->property == property) {
        if (curve.keys.empty())
          curves.erase(it);
        else
          it->curve = std::move(curve);
        return;
      }
    if (!curve.keys.empty())
      curves.push_back({std::move(relativePath), std::move(property), std::move(curve)});
  }

  // Poses `target` as the clip is at `time`. Nothing is posed; the stand-in records the
  // last sample (the object's instance id and the time) and counts the calls.
  void SampleAnimation(const Object* target, float time) {
    lastSampledObjectId = target ? target->GetInstanceID() : 0;
    lastSampledTime = time;
    ++sampleCount;
  }
  int lastSampledObjectId = 0;
  float lastSampledTime = 0;
  int sampleCount = 0;

 private:
  void DestroyNow() override {}
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace Engine
