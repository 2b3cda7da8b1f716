/*
 * Counts the frames that pass in an interval of unscaled time, turns each closed interval into one
 * whole-number rate and keeps a sliding window of those rates. Start hooks OnFrame to the
 * scheduler's frame event, OnFrame feeds Tick, and Tick recomputes the statistics whenever a
 * sample closes. Stop and the destructor release the hook, which holds a pointer to this object.
 */
#include "device/diagnostics/FpsCounter.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Time.h"
#include "framework/schedule/Scheduler.h"

namespace Velmora {

// Reset comes after the settings are copied because it loads timeLeft from the interval. The copy
// is not subscribed and needs its own Start.
FpsCounter::FpsCounter(const FpsCounter& other)
    : sampleInterval(other.sampleInterval), sampleWindowLength(other.sampleWindowLength) {
  Reset();
}

FpsCounter& FpsCounter::operator=(const FpsCounter& other) {
  // A copy takes the settings; its samples and subscription are its own.
  sampleInterval = other.sampleInterval;
  sampleWindowLength = other.sampleWindowLength;
  return *this;
}

FpsCounter::~FpsCounter() { Stop(); }

float FpsCounter::SampleInterval() const {
  return std::clamp(sampleInterval, kMinSampleInterval, kMaxSampleInterval);
}

void FpsCounter::Start() {
  if (!subscribed_) {
    Scheduler::FrameEvent().Add(this, &FpsCounter::OnFrame);
    subscribed_ = true;
  }
  Reset();
}

void FpsCounter::Stop() {
  if (!subscribed_) return;
  Scheduler::FrameEvent().Remove(this, &FpsCounter::OnFrame);
  subscribed_ = false;
}

void FpsCounter::Reset() {
  accumulatedTime = 0;
  frameCount = 0;
  timeLeft = SampleInterval();
  currentFps = 0;
  averageFps = 0;
  // Opposite extremes mark "no sample yet": until the first one closes, MinFps reads INT_MAX and
  // MaxFps INT_MIN.
  minFps = INT_MAX;
  maxFps = INT_MIN;
  samples.clear();
}

void FpsCounter::OnFrame() { Tick(Engine::Time::UnscaledDeltaTime()); }

void FpsCounter::Tick(float dt) {
  timeLeft -= dt;
  accumulatedTime += dt;
  ++frameCount;
  if (timeLeft > 0) return;
  // Frames without time in them (a paused clock) make no rate: such a sample reads 0.
  const int sample =
      accumulatedTime > 0 ? static_cast<int>(static_cast<float>(frameCount) / accumulatedTime) : 0;
  // With a 1 s interval and frames of 0.6 s, the sample closes at 1.2 s with 2 frames, and 2 / 1.2
  // truncates to 1. The 0.2 s overrun is not carried into the next sample.
  currentFps = sample;
  samples.push_back(sample);
  timeLeft = SampleInterval();
  accumulatedTime = 0;
  frameCount = 0;
  const std::size_t window = static_cast<std::size_t>(SampleWindowLength());
  while (samples.size() > window) samples.pop_front();
  int lo = INT_MAX, hi = INT_MIN;
  std::int64_t sum = 0;
  for (int s : samples) {
    lo = std::min(lo, s);
    hi = std::max(hi, s);
    sum += s;
  }
  minFps = lo;
  maxFps = hi;
  averageFps = samples.empty() ? 0 : static_cast<int>(sum / static_cast<std::int64_t>(samples.size()));
}

}  // namespace Velmora
