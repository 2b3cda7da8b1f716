/*
 * Simulates playback by advancing a clip time in Update. The control methods mostly set flags and
 * times, and Update turns them into events in a fixed order: preparation, seek, start, then clock
 * and frame or end. Flags are changed before their event is raised, so a handler that calls back
 * into the player is not overwritten.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Engine {

void VideoPlayer::Prepare() {
  if (!prepared_) preparing_ = true;
}

void VideoPlayer::Play() {
  Prepare();
  playing_ = true;
}

// The player stays prepared, so the next Play starts from 0 without preparing again and raises
// started anew. Pause leaves startedRaised_ alone, so resuming raises nothing.
void VideoPlayer::Stop() {
  playing_ = false;
  startedRaised_ = false;
  time_ = 0;
  lastFrame_ = -1;
}

void VideoPlayer::Seek(double seconds) {
  time_ = seconds < 0 ? 0 : seconds;
  // A clip with no length has no upper bound to clamp to.
  if (length_ > 0 && time_ > length_) time_ = length_;
  // The frame landed on is shown (and reported) again.
  lastFrame_ = -1;
  seekPending_ = true;
}

void VideoPlayer::SetTime(double seconds) { Seek(seconds); }

std::int64_t VideoPlayer::Frame() const {
  // The small term absorbs rounding: a product of 28.9999999 still counts as frame 29.
  return static_cast<std::int64_t>(std::floor(time_ * static_cast<double>(frameRate_) + 1e-6));
}

void VideoPlayer::SetFrame(std::int64_t frame) {
  Seek(static_cast<double>(frame) / static_cast<double>(frameRate_));
}

void VideoPlayer::SetExternalReferenceTime(double seconds) {
  external_ = true;
  externalTime_ = seconds;
}

void VideoPlayer::Start() {
  if (playOnAwake_) Play();
}

void VideoPlayer::Update() {
  if (preparing_) {
    preparing_ = false;
    // prepared_ stays false here, so a later Prepare can try again once a length is set.
    if (length_ <= 0) {
      playing_ = false;
      errorReceived.Invoke(this, "VideoPlayer cannot prepare a clip of no length");
      return;
    }
    prepared_ = true;
    prepareCompleted.Invoke(this);
  }
  // Handled before the playing check, so a paused player reports its seeks too.
  if (seekPending_) {
    seekPending_ = false;
    seekCompleted.Invoke(this);
  }
  if (!playing_ || !prepared_) return;
  if (!startedRaised_) {
    startedRaised_ = true;
    started.Invoke(this);
  }
  time_ += Engine::Time::DeltaTime();
  // The reference does not advance by itself; it is the last value set. At 2.00 against 2.25 the
  // player jumps to 2.25, at 2.00 against 2.05 it runs on.
  if (external_ && std::abs(time_ - externalTime_) > kResyncThreshold) {
    time_ = externalTime_;
    clockResyncOccurred.Invoke(this, time_);
  }
  if (time_ + 1e-6 < length_) {
    if (sendFrameReadyEvents_) {
      const std::int64_t frame = Frame();
      if (frame != lastFrame_) {
        lastFrame_ = frame;
        frameReady.Invoke(this, frame);
      }
    }
    return;
  }
  if (isLooping_) {
    // Any overshoot is dropped: a 3 second clip that reaches 3.02 restarts at 0, not 0.02.
    // startedRaised_ stays set, so a loop does not raise started again.
    time_ = 0;
    lastFrame_ = -1;
  } else {
    playing_ = false;
    startedRaised_ = false;
  }
  loopPointReached.Invoke(this);
}

}  // namespace Engine
