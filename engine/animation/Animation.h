#pragma once
// The legacy animation player: named clip states on one scene object, a default clip
// it plays when enabled (playAutomatically), and Play / Stop by name. Each state has
// its own time and speed; the frame loop advances the playing state by scaled time,
// samples its clip's curves (pose and a camera's field of view, AnimationClip::curves)
// at that time, and a clip that does not loop stops after its end has been sampled.
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace Engine {

// One clip as the player plays it. States live as long as their player.
class AnimationState {
 public:
  AnimationState(std::string name, AnimationClipPtr clip) : name_(std::move(name)), clip_(std::move(clip)) {}

  const std::string& name() const { return name_; }
  const AnimationClipPtr& clip() const { return clip_; }
  float length() const { return clip_ ? clip_->length : 0.0f; }

  float speed = 1.0f;
  float time = 0.0f;  // seconds into the clip
  bool enabled = false;

  float normalizedTime() const { return length() > 0 ? time / length() : 0.0f; }

 private:
  std::string name_;
  AnimationClipPtr clip_;
};

class Animation final : public Component {
 public:
  // Names the type (with its template fields) for content.
  static void RegisterComponentType();

  Animation() { SetName("Animation"); }
  // A copy has the same clips and settings, none of them playing.
  Animation(const Animation& other);

  // The default clip: what Play() and playAutomatically play. Setting it also adds
  // it under its own name when no state of that name exists.
  const AnimationClipPtr& clip() const { return clip_; }
  void SetClip(AnimationClipPtr clip);
  bool playAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool play) { playAutomatically_ = play; }

  // Adds or replaces the state `name` with `clip`; a null clip is ignored.
  void AddClip(AnimationClipPtr clip, std::string name);
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // The state named `name`, or null (the engine's indexer).
  AnimationState* operator[](std::string_view name) const { return State(name); }
  AnimationState* State(std::string_view name) const;
  AnimationClipPtr GetClip(std::string_view name) const;

  // Plays the default clip; false when there is none.
  bool Play();
  // Plays the named state from its start, stopping the others; false when it is missing.
  bool Play(std::string_view name);
  // Fades to the named state over `fadeLength` seconds. The stand-in blends nothing: the
  // state plays from its start at once, as Play(name) does; false when it is missing.
  bool CrossFade(std::string_view name, float fadeLength = 0.3f);
  int crossFadeCount() const { return crossFadeCount_; }
  // Stops every state and rewinds it.
  void Stop();
  void Stop(std::string_view name);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // Enabling plays the default clip from its start when playAutomatically is set;
  // disabling stops and rewinds every state.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Sample(const AnimationClip& clip, float time) const;
  bool playAutomatically_ = true;
  AnimationClipPtr clip_;
  std::vector<std::unique_ptr<AnimationState>> states_;
  int crossFadeCount_ = 0;
};

}  // namespace Engine
