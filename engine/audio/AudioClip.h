#pragma once
// Audio clips: sample frames kept as floats in [-1, 1], interleaved by channel, as the
// engine's AudioClip keeps a decompressed clip. Clips made in code and clips read from a
// bundle (16-bit PCM WAV, see Wav.h) are the same kind.
//
// A procedural clip takes its samples from a reader. Made without streaming, the reader
// fills the whole clip at creation, in blocks of at most kReadBlockFrames frames, after
// the position handler is told 0. A streamed clip keeps no samples: every read asks the
// reader for the frames asked for, and a read that does not continue where the last one
// stopped (the first read included, unless it starts at 0) first tells the position
// handler the new frame. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Delegate.h"

namespace Engine {

class AudioClip final : public Asset {
 public:
  // Fills the buffer it is handed (its size says how many values: whole frames,
  // interleaved by channel) with the clip's next samples.
  using SampleReader = Delegate<"Engine.AudioClip.SampleReader", void(std::vector<float>& data)>;
  // The frame the next read of a procedural clip starts at.
  using PositionHandler = Delegate<"Engine.AudioClip.PositionHandler", void(int position)>;

  static constexpr int kReadBlockFrames = 4096;

  // A silent clip of `lengthSamples` frames; null when any count is not above 0.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
  // A procedural clip (see above). Without a reader it is a plain silent clip, streamed
  // or not.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                           bool stream, SampleReader pcmreader,
                                           PositionHandler pcmsetposition = {});

  // Makes this clip procedural (see above): streamed, or filled now. Called once, on a
  // new clip; without a reader it does nothing.
  void UseReader(bool stream, SampleReader pcmreader, PositionHandler pcmsetposition = {});

  int samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Seconds.
  float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

  // Copies frames from `offsetSamples` on into `data` (its size, a whole number of
  // frames, says how many), wrapping round the clip's end as the engine does. False,
  // with nothing copied, for an empty buffer or an offset outside the clip. A streamed
  // procedural clip reads through its reader (which is why this is not const).
  bool GetData(std::vector<float>& data, int offsetSamples);
  // Writes `data` from `offsetSamples` on, wrapping round the end; values are clamped to
  // [-1, 1]. False, with nothing written, for an offset outside the clip or a streamed
  // procedural clip (it keeps no samples).
  bool SetData(const std::vector<float>& data, int offsetSamples);
  const std::vector<float>& Data() const { return data_; }
  // A streamed clip with a reader: its samples come from the reader on every read.
  bool IsStreamed() const { return streamed_; }

  AudioClip(std::string name, int lengthSamples, int channels, int frequency);

 private:
  int samples_;
  int channels_;
  int frequency_;
  std::vector<float> data_;
  bool streamed_ = false;
  SampleReader reader_;
  PositionHandler setPosition_;
  int streamPosition_ = -1;  // frame the next streamed read continues from; -1: none yet
  // Asks the reader for `data.size()` values and clamps them to [-1, 1].
  void Read(std::vector<float>& data);
  void SetPosition(int frame);
};

}  // namespace Engine
