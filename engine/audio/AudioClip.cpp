#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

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

bool AudioClip::GetData(std::vector<float>& data, int offsetSamples) const {
  if (data.empty() || offsetSamples < 0 || offsetSamples >= samples_) return false;
  const std::size_t total = data_.size();
  std::size_t at = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
  for (float& v : data) {
    v = data_[at];
    at = (at + 1) % total;
  }
  return true;
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
  if (offsetSamples < 0 || offsetSamples >= samples_) return false;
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
