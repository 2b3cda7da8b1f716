#pragma once
// A frame-rate counter: frames per sample interval of unscaled time, the kept samples and
// their statistics. Driven by the framework scheduler's frame event once started. Main
// thread only.

#include <climits>
#include <deque>

#include "engine/core/Action.h"

namespace Velmora {

class FpsCounter {
 public:
  static constexpr float kMinSampleInterval = 0.1f;
  static constexpr float kMaxSampleInterval = 10.0f;

  FpsCounter() = default;
  FpsCounter(const FpsCounter& other);
  FpsCounter& operator=(const FpsCounter& other);
  ~FpsCounter();

  // Subscribes to the frame event (once), then Reset.
  void Start();
  void Stop();
  void Reset();
  // One frame of `dt` seconds of unscaled time (what the frame event calls).
  void Tick(float dt);

  int CurrentFps() const { return currentFps; }
  int AverageFps() const { return averageFps; }
  int MinFps() const { return minFps; }
  int MaxFps() const { return maxFps; }
  const std::deque<int>& Samples() const { return samples; }
  int SampleCount() const { return static_cast<int>(samples.size()); }
  // Kept within [0.1, 10] seconds: a shorter interval could close samples with no time in
  // them. A change takes effect when the running sample closes.
  float SampleInterval() const;
  void SetSampleInterval(float seconds) { sampleInterval = seconds; }
  // At least one sample; a smaller window takes effect when the next sample closes.
  int SampleWindowLength() const { return sampleWindowLength < 1 ? 1 : sampleWindowLength; }
  void SetSampleWindowLength(int length) { sampleWindowLength = length; }

  // Settings (content fields).
  float sampleInterval = 1;
  int sampleWindowLength = 60;

 private:
  void OnFrame();

  int currentFps = 0;
  int averageFps = 0;
  int minFps = INT_MAX;
  int maxFps = INT_MIN;
  float timeLeft = 1;
  float accumulatedTime = 0;
  int frameCount = 0;
  std::deque<int> samples;
  bool subscribed_ = false;
};

}  // namespace Velmora
