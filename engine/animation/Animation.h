#pragma once
// The engine's legacy animation player, as far as material effects drive it: clips
// added by name, a default clip, playing one clip by name, and the playing state the
// frame loop advances (a clip that does not loop stops after its length). Curves are
// not simulated. Main thread only.

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace Engine {

class Animation final : public Component {
 public:
  // Adds (or replaces) the clip under `name`.
  void AddClip(AnimationClip* clip, const std::string& name);
  AnimationClip* GetClip(const std::string& name) const;
  int GetClipCount() const { return static_cast<int>(clips_.size()); }
  // The clip played without a name; null until set.
  AnimationClip* clip() const { return defaultClip_.Get(); }
  void SetClip(AnimationClip* c) { defaultClip_ = Ref<AnimationClip>(c); }

  // Plays the clip of that name from its start; false when there is none.
  bool Play(const std::string& name);
  void Stop() { playing_.clear(); }
  bool isPlaying() const { return !playing_.empty(); }
  bool IsPlaying(const std::string& name) const { return playing_ == name; }
  // Seconds into the playing clip.
  float time() const { return time_; }
  // Calls of Play that found their clip.
  int PlayCount() const { return plays_; }

  void Update() override;

 private:
  std::vector<std::pair<std::string, Ref<AnimationClip>>> clips_;
  Ref<AnimationClip> defaultClip_;
  std::string playing_;
  float time_ = 0;
  int plays_ = 0;
};

}  // namespace Engine
