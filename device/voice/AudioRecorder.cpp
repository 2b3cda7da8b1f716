/*
 * Records the microphone in blocks, compresses each block with Speex and appends it to a file as a
 * length-prefixed packet; playback decodes such a file into one clip of fixed length. Prepare
 * comes first, as it makes the audio source and the file path. StartRecord opens the file and
 * starts the microphone, Update passes finished blocks through OnResample, Resample and
 * TransmitBuffer, and StopRecord closes the file and returns its path. One encoder and one decoder
 * serve the whole process, so their state is reset before each recording and each playback.
 */
#include "device/voice/AudioRecorder.h"

#include <speex/speex.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>

#include "engine/audio/Microphone.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Velmora {

namespace {

// Samples in one Speex narrowband frame; the encoder and decoder work only in whole frames of this
// size.
constexpr int kFrameSize = 160;

// Little-endian: the bytes 2C 01 00 00 read as 300. Each byte is widened to unsigned before the
// shift so that a high top byte does not overflow a signed int. The caller must have checked that
// four bytes are present.
int32_t ReadInt32(std::span<const uint8_t> b, std::size_t at) {
  const uint32_t v = static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
                     (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
  return static_cast<int32_t>(v);
}

// The counterpart of ReadInt32, lowest byte first whatever the machine's own byte order.
void WriteInt32(std::vector<uint8_t>& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xffU));
}

// The playback clip lives here: the source only refers to it.
std::shared_ptr<Engine::AudioClip>& PlayClip() {
  static std::shared_ptr<Engine::AudioClip> clip;
  return clip;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// RecordUtilty

void RecordUtilty::ToShortArray(std::span<const float> input, std::span<int16_t> output) {
  // An output that is too short is left untouched, not partly filled.
  if (input.empty() || output.size() < input.size()) return;
  for (std::size_t i = 0; i < input.size(); ++i) {
    // Clamped in floating point first: a cast of a value beyond the integer range (or a
    // NaN) is undefined.
    float v = input[i] * 32767.0f;
    // The negated comparison is also true for NaN, which becomes silence. An input of 1.5 scales
    // to 49150.5 and is cut to 32767 by the next line.
    if (!(v >= -32768.0f)) v = std::isnan(v) ? 0.0f : -32768.0f;
    if (v > 32767.0f) v = 32767.0f;
    output[i] = static_cast<int16_t>(static_cast<int>(v));
  }
}

void RecordUtilty::ToFloatArray(std::span<const int16_t> input, std::span<float> output, int length) {
  if (length <= 0 || input.size() < static_cast<std::size_t>(length) ||
      output.size() < static_cast<std::size_t>(length))
    return;
  for (int i = 0; i < length; ++i) output[i] = static_cast<float>(input[i]) / 32767.0f;
}

// Speex carries state from frame to frame, so successive blocks of a recording must go through
// this same encoder in order.
void* RecordUtilty::Encoder() {
  static void* enc = speex_encoder_init(speex_lib_get_mode(SPEEX_MODEID_NB));
  return enc;
}

// The result has as many bytes as the input has samples, but only the first `length` of them are
// compressed data. TransmitBuffer relies on this to store the sample count. Only whole frames are
// encoded: 400 samples give two frames, and the last 80 are left out.
std::vector<uint8_t> RecordUtilty::SpeexCompress(std::span<const float> input, int& length) {
  std::vector<int16_t> shorts(input.size());
  ToShortArray(input, shorts);
  std::vector<uint8_t> out(input.size());
  SpeexBits bits;
  speex_bits_init(&bits);
  const std::size_t frames = shorts.size() / kFrameSize;
  for (std::size_t f = 0; f < frames; ++f) speex_encode_int(Encoder(), shorts.data() + f * kFrameSize, &bits);
  const int wrote = frames == 0 ? 0
                                : speex_bits_write(&bits, reinterpret_cast<char*>(out.data()),
                                                   static_cast<int>(out.size()));
  speex_bits_destroy(&bits);
  length = wrote;
  return out;
}

// The size of `data` is the number of samples to return, and `dataLength` is how many of its
// leading bytes are compressed. A buffer of 320 bytes with 50 in use gives 320 samples. Whatever
// the stream does not fill stays zero, which is silence.
std::vector<float> RecordUtilty::DeCompress(void* decoder, std::span<const uint8_t> data, int dataLength) {
  const std::size_t samples = data.size();
  std::vector<int16_t> shorts(samples, 0);
  const int len = std::clamp(dataLength, 0, static_cast<int>(data.size()));
  if (len > 0) {
    SpeexBits bits;
    speex_bits_init(&bits);
    // The library reads from a non-const buffer; it does not write to it.
    std::vector<char> copy(data.begin(), data.begin() + len);
    speex_bits_read_from(&bits, copy.data(), len);
    std::vector<int16_t> frame(kFrameSize);
    for (std::size_t at = 0; at < samples; at += kFrameSize) {
      if (speex_decode_int(decoder, &bits, frame.data()) != 0) break;  // end of stream or a bad one
      // The last frame may be cut: for 200 samples, the second frame supplies 40 of its 160.
      const std::size_t n = std::min<std::size_t>(kFrameSize, samples - at);
      std::copy_n(frame.begin(), n, shorts.begin() + static_cast<std::ptrdiff_t>(at));
    }
    speex_bits_destroy(&bits);
  }
  std::vector<float> out(samples);
  ToFloatArray(shorts, out, static_cast<int>(samples));
  return out;
}

// Packet layout: four bytes of Length, four bytes of DataLength, then the data. ReadPacket and the
// step in DecodeInto depend on this 8-byte header.
std::vector<uint8_t> RecordUtilty::Serializer(const ViChatPacket& packet) {
  std::vector<uint8_t> out;
  out.reserve(8 + packet.Data.size());
  WriteInt32(out, packet.Length);
  WriteInt32(out, packet.DataLength);
  out.insert(out.end(), packet.Data.begin(), packet.Data.end());
  return out;
}

// A packet that cannot be read comes back default-made, with no error signal; ReadPacket gives the
// reason to tell the two apart.
RecordUtilty::ViChatPacket RecordUtilty::DeSerializer(std::span<const uint8_t> buffer, std::size_t offest) {
  ViChatPacket p;
  ReadPacket(buffer, offest, p);
  return p;
}

bool RecordUtilty::ReadPacket(std::span<const uint8_t> buffer, std::size_t offset, ViChatPacket& packet) {
  packet = ViChatPacket{};
  // The offset is tested first so that the unsigned subtraction cannot wrap round.
  if (offset > buffer.size() || buffer.size() - offset < 8) return false;
  const int32_t length = ReadInt32(buffer, offset);
  const int32_t dataLength = ReadInt32(buffer, offset + 4);
  const std::size_t left = buffer.size() - offset - 8;
  // Length counts the compressed bytes that follow and must fit in what is left. It may not exceed
  // DataLength, the sample count, because the decode buffer is sized by samples.
  if (length < 0 || dataLength < 0 || static_cast<std::size_t>(length) > left || length > dataLength)
    return false;
  packet.Length = length;
  packet.DataLength = dataLength;
  const auto from = buffer.begin() + static_cast<std::ptrdiff_t>(offset + 8);
  packet.Data.assign(from, from + length);
  return true;
}

// ---------------------------------------------------------------------------------------
// RecordData

void* RecordData::Decoder() {
  static void* dec = [] {
    void* d = speex_decoder_init(speex_lib_get_mode(SPEEX_MODEID_NB));
    int on = 1;
    // Turns on the decoder's perceptual enhancement, once, when the decoder is made.
    speex_decoder_ctl(d, SPEEX_SET_ENH, &on);
    return d;
  }();
  return dec;
}

bool RecordData::StartRecord(Engine::AudioSource* source) {
  if (Engine::Microphone::devices().empty() || SamplingRate == 0 || RecordSize == 0) {
    Engine::Debug::LogError("请检查设备或者参数是否录音参数是否设置");
    return false;
  }
  if (!source) return false;
  source->Stop();
  source->SetLoop(false);
  // The source serves here only to hold the microphone's clip, from which OnResample reads the
  // samples. PlayRecord takes the mute off again.
  source->SetMute(true);
  Engine::AudioClip* clip = Engine::Microphone::Start("", false, kMicSeconds, kMicFrequency);
  if (!clip) return false;
  source->SetClip(clip);
  return true;
}

bool RecordData::StopRecord(Engine::AudioSource* source) {
  if (!Engine::Microphone::IsRecording("")) return false;
  Engine::Microphone::End("");
  if (source) source->Stop();
  return true;
}

// Decodes packets one after another into `clip` and counts the samples in `written`. A malformed
// packet returns false, with the earlier packets already in the clip. A full clip ends the loop
// with true, and the remaining bytes are not looked at.
bool RecordData::DecodeInto(std::span<const uint8_t> bytes, std::vector<float>& clip, int& written) {
  written = 0;
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    RecordUtilty::ViChatPacket p;
    if (!RecordUtilty::ReadPacket(bytes, offset, p)) return false;
    // Moves past the header and the data, so even an empty packet advances by 8 bytes and the loop
    // ends.
    offset += 8 + static_cast<std::size_t>(p.Length);
    // `written` never passes the clip's size, since each packet is cut to this room. With room for
    // 100 samples, a packet of 320 yields 100.
    const std::size_t room = clip.size() - static_cast<std::size_t>(written);
    if (room == 0) break;
    // Only what still fits is decoded, so a huge DataLength costs no more than the clip.
    const std::size_t samples = std::min<std::size_t>(static_cast<std::size_t>(p.DataLength), room);
    std::vector<uint8_t> buffer(samples, 0);
    std::copy_n(p.Data.begin(), std::min<std::size_t>(p.Data.size(), samples), buffer.begin());
    const std::vector<float> decoded = RecordUtilty::DeCompress(Decoder(), buffer, p.Length);
    std::copy(decoded.begin(), decoded.end(), clip.begin() + written);
    written += static_cast<int>(decoded.size());
  }
  return true;
}

bool RecordData::PlayRecord(Engine::AudioSource* source, const std::string& path) {
  if (Engine::Microphone::IsRecording("")) return false;
  if (!source) return false;
  std::vector<uint8_t> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Each file is a stream of its own: nothing of the last one carries over.
  speex_decoder_ctl(Decoder(), SPEEX_RESET_STATE, nullptr);
  // The clip has the same length for every recording; samples after the decoded part are silence.
  std::vector<float> samples(kPlayClipSamples, 0.0f);
  int written = 0;
  const bool ok = DecodeInto(bytes, samples, written);
  // Checked before the clip is replaced, so a malformed file leaves the source's clip as it was.
  if (!ok) return false;
  PlayClip() = Engine::AudioClip::Create("PlayRecordClip", kPlayClipSamples, 1, kMicFrequency);
  PlayClip()->SetData(samples, 0);
  source->SetClip(PlayClip().get());
  source->SetMute(false);
  source->SetLoop(false);
  source->Play();
  return true;
}

// ---------------------------------------------------------------------------------------
// AudioRecorder

void AudioRecorder::Prepare() {
  // A repeated call keeps the existing source and only sets the path again. Recorder and source
  // share one game object, which OnDestroy uses to recognise its own source.
  if (!m_audio) {
    Engine::GameObject* go = Engine::GameObject::Create("AudioRecoder");
    go->AddComponent<AudioRecorder>();
    Engine::Object::DontDestroyOnLoad(go);
    go->SetHideFlags(Engine::HideFlags::HideInHierarchy);
    m_audio = go->AddComponent<Engine::AudioSource>();
  }
  inputPath =
      (std::filesystem::path(Engine::Application::PersistentDataPath()) / "record" / "record.amr").string();
}

// recordSize is the block length in samples. A zero in either value makes StartRecord refuse.
void AudioRecorder::SetRecordData(int samplingRate, int recordSize) {
  RecordData::SamplingRate = samplingRate;
  RecordData::RecordSize = recordSize;
}

bool AudioRecorder::StartRecord() {
  if (_isRecording) return false;
  if (Engine::Microphone::devices().empty() || RecordData::SamplingRate == 0 || RecordData::RecordSize == 0) {
    Engine::Debug::LogError("请检查设备或者参数是否录音参数是否设置");
    return false;
  }
  // The file first: a recording that cannot be kept is not started.
  std::error_code ec;
  const std::filesystem::path file(inputPath);
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Truncation discards the previous recording at once, even if the microphone then fails to
  // start.
  stream = std::ofstream(inputPath, std::ios::binary | std::ios::trunc);
  if (!stream) {
    stream = std::ofstream();
    return false;
  }
  if (!RecordData::StartRecord(m_audio.Get())) {
    // Undoes a partial start: the microphone is ended and the file closed, and _isRecording has
    // not been set yet.
    Engine::Microphone::End("");
    stream.close();
    stream = std::ofstream();
    return false;
  }
  // Each file is a stream of its own: its first block owes nothing to the last recording.
  speex_encoder_ctl(RecordUtilty::Encoder(), SPEEX_RESET_STATE, nullptr);
  _sampleIndex = 0;
  _isRecording = true;
  return true;
}

// Samples captured since the last full block are not written. The path is returned even if no
// recording was running.
std::string AudioRecorder::StopRecord() {
  _sampleIndex = 0;
  RecordData::StopRecord(m_audio.Get());
  _isRecording = false;
  if (stream.is_open()) stream.close();
  stream = std::ofstream();
  return inputPath;
}

bool AudioRecorder::PlayRecord(const std::string& path) {
  return RecordData::PlayRecord(m_audio.Get(), path);
}

void AudioRecorder::StopPlay() {
  if (m_audio && m_audio->isPlaying()) m_audio->Stop();
}

void AudioRecorder::Update() {
  // With a RecordSize of 320 and the microphone at 700, blocks starting at 0 and 320 are sent, and
  // the last 60 samples wait for a later frame. The size test matters because a block of zero
  // would never advance the index.
  while (_isRecording && RecordData::RecordSize > 0 &&
         _sampleIndex + RecordData::RecordSize < Engine::Microphone::GetPosition(""))
    OnResample();
}

void AudioRecorder::OnDestroy() {
  // Only the recorder whose object carries the source cleans up. StopRecord runs before the reset
  // because it still needs the source.
  if (m_audio.Get() && m_audio->gameObject() == gameObject()) {
    if (_isRecording) StopRecord();
    m_audio.Reset();
  }
}

void AudioRecorder::OnResample() {
  Engine::AudioClip* clip = m_audio ? m_audio->clip() : nullptr;
  std::vector<float> block(static_cast<std::size_t>(RecordData::RecordSize));
  if (clip) clip->GetData(block, _sampleIndex);
  // Advances even when there was no clip to read, in which case the block is silence; otherwise
  // Update would loop on the same block.
  _sampleIndex += RecordData::RecordSize;
  std::vector<float> dst(block.size());
  Resample(block, dst);
  TransmitBuffer(dst);
}

// Picks source samples by position, without interpolation. From 4 samples to 2, i = 1 gives 0.5 ×
// 1 × 4 = 2, so src[2] is taken. OnResample passes equal sizes, which takes the plain copy.
void AudioRecorder::Resample(std::span<const float> src, std::span<float> dst) {
  if (src.size() == dst.size()) {
    std::copy(src.begin(), src.end(), dst.begin());
    return;
  }
  if (src.empty()) return;
  const float step = 1.0f / static_cast<float>(dst.size());
  for (std::size_t i = 0; i < dst.size(); ++i) {
    auto at = static_cast<std::size_t>(step * static_cast<float>(i) * static_cast<float>(src.size()));
    // The bound covers float rounding that could carry the index to the end of the source.
    dst[i] = src[std::min(at, src.size() - 1)];
  }
}

void AudioRecorder::TransmitBuffer(std::span<const float> sampleBuffer) {
  int length = 0;
  std::vector<uint8_t> compressed = RecordUtilty::SpeexCompress(sampleBuffer, length);
  RecordUtilty::ViChatPacket packet;
  packet.Data.assign(compressed.begin(), compressed.begin() + length);
  packet.Length = length;
  // The size of the whole buffer, equal to the block's sample count, tells playback how many
  // samples to produce.
  packet.DataLength = static_cast<int32_t>(compressed.size());
  const std::vector<uint8_t> bytes = RecordUtilty::Serializer(packet);
  if (!stream.is_open()) return;
  stream.seekp(0, std::ios::end);
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushed per packet, so blocks already sent do not wait in the stream's buffer until the file
  // is closed.
  stream.flush();
}

}  // namespace Velmora
