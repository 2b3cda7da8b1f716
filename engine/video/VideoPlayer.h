#pragma once
// The splash video player: "plays" for a set length of scaled time and raises its
// loop-point event when the end is reached, as the engine's player does when a clip ends.

#include "engine/core/Action.h"
#include "engine/core/Component.h"

namespace Engine {

class VideoPlayer : public MonoBehaviour {
 public:
  float length = 3.0f;  // seconds the clip lasts
  bool playOnAwake = true;
  bool isLooping = false;

  void Play();
  void Stop();
  void Pause() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  double Time() const { return time_; }

  // Raised once each time playback reaches the end of the clip.
  Action<VideoPlayer*> loopPointReached;

  void Start() override;
  void Update() override;

 private:
  bool playing_ = false;
  double time_ = 0;
};

}  // namespace Engine
