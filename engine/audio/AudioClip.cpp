/*
 * Holds sample data for a clip, or fetches it from a reader callback. Create validates the counts
 * and UseReader then chooses the mode: a filled clip is read once into data_, a streamed clip
 * empties data_ and calls the reader from GetData. Read and SetPosition are the only places that
 * invoke the callbacks, and streamPosition_ links one streamed read to the next.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

// Both factors are widened before multiplying, so a long clip with many channels does not overflow
// int. Create rejects counts of 0 or less before getting here.
AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : Asset(std::move(name)),
      samples_(lengthSamples),
      channels_(channels),
      frequency_(frequency),
      data_(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
  if (lengthSamples <= 0 || channels <= 0 || frequency <= 0) return nullptr;
  return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream, SampleReader pcmreader,
                                             PositionHandler pcmsetposition) {
  std::shared_ptr<AudioClip> clip = Create(std::move(name), lengthSamples, channels, frequency);
  // A null clip means the counts were refused, and neither callback is run.
  if (clip) clip->UseReader(stream, std::move(pcmreader), std::move(pcmsetposition));
  return clip;
}

void AudioClip::UseReader(bool stream, SampleReader pcmreader, PositionHandler pcmsetposition) {
  if (!pcmreader) return;
  reader_ = std::move(pcmreader);
  setPosition_ = std::move(pcmsetposition);
  if (stream) {
    // Samples are read on demand: nothing to keep.
    streamed_ = true;
    streamPosition_ = -1;
    data_.clear();
    data_.shrink_to_fit();
    return;
  }
  SetPosition(0);
  std::vector<float> block;
  const auto perFrame = static_cast<std::size_t>(channels_);
  for (int at = 0; at < samples_; at += kReadBlockFrames) {
    // The last block may be short: 10000 frames are read as 4096, 4096 and 1808.
    const int frames = std::min(kReadBlockFrames, samples_ - at);
    block.assign(static_cast<std::size_t>(frames) * perFrame, 0.0f);
    Read(block);
    // `at` counts frames while data_ is indexed by value, hence the factor of the channel count.
    std::copy(block.begin(), block.end(), data_.begin() + static_cast<std::ptrdiff_t>(at * perFrame));
  }
}

void AudioClip::Read(std::vector<float>& data) {
  const std::size_t size = data.size();
  reader_(data);
  // The reader fills the buffer it was given; it does not resize it.
  data.resize(size, 0.0f);
  for (float& v : data) v = std::clamp(v, -1.0f, 1.0f);
}

void AudioClip::SetPosition(int frame) {
  streamPosition_ = frame;
  if (setPosition_) setPosition_(frame);
}

bool AudioClip::GetData(std::vector<float>& data, int offsetSamples) {
  if (data.empty() || offsetSamples < 0 || offsetSamples >= samples_) return false;
  if (streamed_) {
    // A position of -1 means nothing was read yet. A reader is taken to begin at 0, so a first
    // read there needs no position call; any other jump does.
    if (offsetSamples != streamPosition_ && !(streamPosition_ < 0 && offsetSamples == 0))
      SetPosition(offsetSamples);
    Read(data);
    const auto frames = static_cast<int>(data.size() / static_cast<std::size_t>(channels_));
    // Wraps at the clip's end: in a clip of 100 frames, reading 30 from frame 80 leaves the next
    // position at 10.
    streamPosition_ = (offsetSamples + frames) % samples_;
    return true;
  }
  const std::size_t total = data_.size();
  std::size_t at = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
  for (float& v : data) {
    v = data_[at];
    // Wrapping per value lets a buffer longer than the clip repeat it. `at` starts on a frame
    // boundary and total is a whole number of frames, so channels stay aligned.
    at = (at + 1) % total;
  }
  return true;
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
  if (streamed_ || offsetSamples < 0 || offsetSamples >= samples_) return false;
  const std::size_t total = data_.size();
  std::size_t at = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
  // More values than the clip holds wrap round and overwrite the start, as one call
  // with a long buffer does in the engine.
  for (float v : data) {
    data_[at] = std::clamp(v, -1.0f, 1.0f);
    at = (at + 1) % total;
  }
  return true;
}

}  // namespace Engine
