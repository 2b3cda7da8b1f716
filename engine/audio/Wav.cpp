/*
 * Turns clips into WAV bytes and back, and hooks the decoder into asset bundles. EncodeWav writes
 * a 44-byte header and then the samples, building each number byte by byte, so the host's byte
 * order does not matter. DecodeWav first walks the chunks, keeping the format values and a view of
 * the data, and converts samples only once both are known, so the two chunks may come in either
 * order.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets/AssetBundle.h"

namespace Engine {

namespace {

constexpr int kMaxChannels = 8;

void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// The casts to unsigned char keep bytes of 0x80 and above from sign-extending where char is
// signed. The caller must make sure that at + 1 lies inside the view.
std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    (static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8));
}
std::uint32_t U32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace

std::string EncodeWav(const AudioClip& clip) {
  const std::vector<float>& data = clip.Data();
  const auto channels = static_cast<std::uint16_t>(clip.channels());
  const auto dataBytes = static_cast<std::uint32_t>(data.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk and 8 of data header make
  // 36.
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, channels);
  PutU32(out, static_cast<std::uint32_t>(clip.frequency()));
  PutU32(out, static_cast<std::uint32_t>(clip.frequency()) * channels * 2);
  PutU16(out, static_cast<std::uint16_t>(channels * 2));
  PutU16(out, 16);
  out += "data";
  PutU32(out, dataBytes);
  for (float v : data) {
    // Clamping before scaling keeps the result within -32767 to 32767, so it fits 16 bits; 0.5
    // gives 16383.5, which is stored as 16384.
    const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
  }
  return out;
}

std::shared_ptr<AudioClip> DecodeWav(std::string_view bytes, const std::string& name, std::string& error) {
  auto fail = [&](const std::string& reason) {
    error = name + ": " + reason;
    return nullptr;
  };
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return fail("not a RIFF/WAVE file");
  std::size_t at = 12;
  bool haveFormat = false;
  int channels = 0;
  int frequency = 0;
  std::string_view samples;
  bool haveData = false;
  // An odd last chunk without its pad byte leaves the position one past the size, which simply
  // ends the loop.
  while (at < bytes.size()) {
    if (bytes.size() - at < 8) return fail("a chunk header runs past the end of the file");
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t length = U32(bytes, at + 4);
    at += 8;
    // Compares with the bytes that remain instead of adding to the position, so a huge length
    // cannot wrap the sum.
    if (length > bytes.size() - at)
      return fail("chunk '" + std::string(id) + "' runs past the end of the file");
    const std::string_view body = bytes.substr(at, length);
    if (id == "fmt ") {
      if (length < 16) return fail("the format chunk is too short");
      const std::uint16_t format = U16(body, 0);
      channels = U16(body, 2);
      // Capped so that the cast to int cannot turn a large rate negative; only 0 then fails the
      // check below.
      frequency = static_cast<int>(std::min<std::uint32_t>(U32(body, 4), 0x7fffffff));
      const std::uint16_t align = U16(body, 12);
      const std::uint16_t bits = U16(body, 14);
      if (format != 1) return fail("format " + std::to_string(format) + " is not PCM");
      if (bits != 16) return fail(std::to_string(bits) + " bits a sample, not 16");
      if (channels < 1 || channels > kMaxChannels) return fail(std::to_string(channels) + " channels");
      if (frequency < 1) return fail("a sample rate of 0");
      if (align != channels * 2) return fail("a block size that does not match the channels");
      haveFormat = true;
    } else if (id == "data") {
      samples = body;
      haveData = true;
    }
    // Chunks are padded to an even length.
    at += length + (length & 1u);
  }
  if (!haveFormat) return fail("no format chunk");
  if (!haveData) return fail("no data chunk");
  const auto frameBytes = static_cast<std::size_t>(channels) * 2;
  // The divisor is at least 2 here, since haveFormat means the channel count passed its check. In
  // stereo a frame is 4 bytes, so 10 bytes of data are refused.
  if (samples.empty() || samples.size() % frameBytes != 0)
    return fail("the data is not a whole number of sample frames");
  const std::size_t frames = samples.size() / frameBytes;
  if (frames > 0x7fffffff) return fail("too many sample frames");
  auto clip = AudioClip::Create(name, static_cast<int>(frames), channels, frequency);
  std::vector<float> values(samples.size() / 2);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<float>(static_cast<std::int16_t>(U16(samples, i * 2))) / 32767.0f;
  clip->SetData(values, 0);
  return clip;
}

void RegisterAudioClipKind() {
  AssetBundle::RegisterKindReader(
      AssetKind::Audio, typeid(AudioClip),
      [](std::string_view payload, const std::string& name, std::string& error) -> std::shared_ptr<Object> {
        return DecodeWav(payload, name, error);
      });
}

}  // namespace Engine
