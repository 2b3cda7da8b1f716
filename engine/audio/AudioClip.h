#pragma once
// Audio clips: sample frames kept as floats in [-1, 1], interleaved by channel, as the
// engine's AudioClip keeps a decompressed clip. Clips made in code and clips read from a
// bundle (16-bit PCM WAV, see Wav.h) are the same kind. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"

namespace Engine {

class AudioClip final : public Asset {
 public:
  // A silent clip of `lengthSamples` frames; null when any count is not above 0.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

  int samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Seconds.
  float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

  // Copies frames from `offsetSamples` on into `data` (its size, a whole number of
  // frames, says how many), wrapping round the clip's end as the engine does. False,
  // with nothing copied, for an empty buffer or an offset outside the clip.
  bool GetData(std::vector<float>& data, int offsetSamples) const;
  // Writes `data` from `offsetSamples` on, wrapping round the end; values are clamped to
  // [-1, 1]. False, with nothing written, for an offset outside the clip.
  bool SetData(const std::vector<float>& data, int offsetSamples);
  const std::vector<float>& Data() const { return data_; }

  AudioClip(std::string name, int lengthSamples, int channels, int frequency);

 private:
  int samples_;
  int channels_;
  int frequency_;
  std::vector<float> data_;
};

}  // namespace Engine
