#pragma once
// The splash video player: "plays" for a set length of scaled time and raises its
// loop-point event when the end is reached, as the engine's player does when a clip ends.

#include "engine/core/Action.h"
#include "engine/core/Component.h"

namespace Engine {

class VideoPlayer : public MonoBehaviour {
 public:
  // Seconds the clip lasts.
  float Length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool IsLooping() const { return isLooping_; }
  void SetIsLooping(bool looping) { isLooping_ = looping; }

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
  friend void RegisterVideoComponentTypes();
  float length_ = 3.0f;
  bool playOnAwake_ = true;
  bool isLooping_ = false;
  bool playing_ = false;
  double time_ = 0;
};

}  // namespace Engine
