#include "engine/video/VideoPlayer.h"

#include "engine/core/Time.h"

namespace Engine {

void VideoPlayer::Play() { playing_ = true; }

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0;
}

void VideoPlayer::Start() {
  if (playOnAwake_) Play();
}

void VideoPlayer::Update() {
  if (!playing_) return;
  time_ += Engine::Time::DeltaTime();
  if (time_ + 1e-6 < length_) return;
  if (isLooping_) {
    time_ = 0;
  } else {
    playing_ = false;
  }
  loopPointReached.Invoke(this);
}

}  // namespace Engine
