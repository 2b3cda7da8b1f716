#pragma once
// Short voice messages without the voice-chat SDK: the microphone at 8000 Hz, cut into
// blocks of RecordSize samples, each block one narrow-band Speex packet appended to
// "<persistent>/record/record.amr", and played back through a hidden audio source.
//
// The file is a plain run of packets with no header; each packet is
//   int32 LE Length      bytes of Speex data that follow
//   int32 LE DataLength  samples of the block
//   Length bytes         the block's 160-sample frames, encoded into one bit buffer
// The codec runs at the library's narrow-band defaults; the decoder has perceptual
// enhancement on. Encoder and decoder are made once, on first use.
//
// Main thread only: capture runs in the hidden component's Update.

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Velmora {

class RecordUtilty {
 public:
  struct ViChatPacket {
    int32_t Length = 0;      // bytes of Speex data
    int32_t DataLength = 0;  // samples the block holds
    std::vector<uint8_t> Data;
  };

  // Each sample × 32767 toward zero, clamped to the 16-bit range (a sample far beyond ±1
  // is clamped before the conversion, so it cannot overflow). Nothing happens when the
  // input is empty or the output shorter than it.
  static void ToShortArray(std::span<const float> input, std::span<int16_t> output);
  // The first `length` samples ÷ 32767; nothing unless both hold `length` and it is > 0.
  static void ToFloatArray(std::span<const int16_t> input, std::span<float> output, int length);

  // Encodes the block's whole 160-sample frames into one bit buffer; returns a buffer of
  // as many bytes as the block has samples, of which the first `length` hold the stream.
  static std::vector<uint8_t> SpeexCompress(std::span<const float> input, int& length);
  // Decodes `dataLength` bytes of `data` into as many samples as `data` has bytes.
  static std::vector<float> DeCompress(void* decoder, std::span<const uint8_t> data, int dataLength);

  static std::vector<uint8_t> Serializer(const ViChatPacket& packet);
  // The packet at `offest`, trusting its header; use ReadPacket for outside bytes.
  static ViChatPacket DeSerializer(std::span<const uint8_t> buffer, std::size_t offest);

  // The packet at `offset` when its header is sound: 8 header bytes present, 0 <= Length
  // <= min(bytes left after the header, DataLength). False otherwise.
  static bool ReadPacket(std::span<const uint8_t> buffer, std::size_t offset, ViChatPacket& packet);

  static void* Encoder();  // the encoder, made on first use
};

class RecordData {
 public:
  static inline int RecordSize = 0;
  static inline int SamplingRate = 0;
  static constexpr int kMicFrequency = 8000;
  static constexpr int kMicSeconds = 8;
  static constexpr int kPlayClipSamples = 240000;

  static void* Decoder();  // the decoder (enhancement on), made on first use

  static bool StartRecord(Engine::AudioSource* source);
  static bool StopRecord(Engine::AudioSource* source);
  static bool PlayRecord(Engine::AudioSource* source, const std::string& path);

  // Decodes a record file's bytes into `clip` (its size bounds the samples), from the
  // start: false on the first packet whose header is not sound (what came before stays
  // written). `written` is the number of samples decoded. Decoding stops at the clip's end.
  static bool DecodeInto(std::span<const uint8_t> bytes, std::vector<float>& clip, int& written);
};

class AudioRecorder : public Engine::MonoBehaviour {
 public:
  // Prepares the service (the hidden object, the file path); call it once before the
  // rest. Not named Start: that is the component's own start message.
  static void Prepare();
  static void SetRecordData(int samplingRate, int recordSize);
  static bool StartRecord();
  static std::string StopRecord();
  static bool PlayRecord(const std::string& path);
  static void StopPlay();

  static bool IsRecording() { return _isRecording; }
  static const std::string& InputPath() { return inputPath; }
  static Engine::AudioSource* Source() { return m_audio.Get(); }

  void Update() override;
  void OnDestroy() override;

  static void OnResample();
  static void Resample(std::span<const float> src, std::span<float> dst);
  static void TransmitBuffer(std::span<const float> sampleBuffer);

 private:
  static inline Engine::Ref<Engine::AudioSource> m_audio;
  static inline std::string inputPath;
  static inline std::ofstream stream;
  static inline bool _isRecording = false;
  static inline int _sampleIndex = 0;
};

}  // namespace Velmora
