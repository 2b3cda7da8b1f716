#pragma once
// The video player: "plays" a clip of a set length and frame rate on the frame clock and
// raises the engine player's events. Preparing completes on the next frame update
// (prepareCompleted), or fails there with errorReceived for a clip of no length; Play
// prepares first when needed and raises started on the first frame it plays. Each frame
// played advances the clip time by the scaled frame time; with frame-ready events on,
// every frame that shows a new video frame raises frameReady with its index. A seek
// (SetTime, SetFrame) lands at once and raises seekCompleted on the next frame update.
// Reaching the end raises loopPointReached, then loops or stops.
//
// Clock: on the game time (the default) the clip time only advances; on an external
// reference (SetExternalReferenceTime) the player follows that time, and when its own
// time has drifted from it by more than kResyncThreshold seconds it jumps to it and raises
// clockResyncOccurred with the new time. Main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/DelegateEvent.h"

namespace Engine {

class VideoPlayer : public MonoBehaviour {
 public:
  using StateHandler = Delegate<"Engine.VideoPlayer.StateHandler", void(VideoPlayer* source)>;
  using ErrorHandler =
      Delegate<"Engine.VideoPlayer.ErrorHandler", void(VideoPlayer* source, std::string message)>;
  using ClockHandler = Delegate<"Engine.VideoPlayer.ClockHandler", void(VideoPlayer* source, double seconds)>;
  using FrameHandler =
      Delegate<"Engine.VideoPlayer.FrameHandler", void(VideoPlayer* source, std::int64_t frameIdx)>;

  static constexpr double kResyncThreshold = 0.1;

  // Seconds the clip lasts.
  float Length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds; }
  // Video frames a second (at least 1).
  float FrameRate() const { return frameRate_; }
  void SetFrameRate(float fps) { frameRate_ = fps < 1.0f ? 1.0f : fps; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool IsLooping() const { return isLooping_; }
  void SetIsLooping(bool looping) { isLooping_ = looping; }
  bool SendFrameReadyEvents() const { return sendFrameReadyEvents_; }
  void SetSendFrameReadyEvents(bool send) { sendFrameReadyEvents_ = send; }

  void Prepare();
  bool IsPrepared() const { return prepared_; }
  void Play();
  void Stop();
  void Pause() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  double Time() const { return time_; }
  void SetTime(double seconds);
  // The video frame shown at the current time.
  std::int64_t Frame() const;
  void SetFrame(std::int64_t frame);

  // Follow `seconds` as the reference clock from now on.
  void SetExternalReferenceTime(double seconds);
  bool HasExternalReference() const { return external_; }
  double ExternalReferenceTime() const { return externalTime_; }

  // Raised once each time playback reaches the end of the clip.
  Event<StateHandler> loopPointReached;
  Event<StateHandler> prepareCompleted;
  Event<StateHandler> started;
  Event<StateHandler> seekCompleted;
  Event<ErrorHandler> errorReceived;
  Event<ClockHandler> clockResyncOccurred;
  Event<FrameHandler> frameReady;

  void Start() override;
  void Update() override;

 private:
  friend void RegisterVideoComponentTypes();
  void Seek(double seconds);
  float length_ = 3.0f;
  float frameRate_ = 30.0f;
  bool playOnAwake_ = true;
  bool isLooping_ = false;
  bool sendFrameReadyEvents_ = false;
  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  bool startedRaised_ = false;
  bool seekPending_ = false;
  bool external_ = false;
  double externalTime_ = 0;
  double time_ = 0;
  std::int64_t lastFrame_ = -1;  // the last frame reported ready
};

}  // namespace Engine
