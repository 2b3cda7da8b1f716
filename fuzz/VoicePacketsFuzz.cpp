// The record-file reader over any bytes, against a small model of the packet walk: from
// offset 0, a packet is an int32 LE Length, an int32 LE DataLength and Length bytes, sound
// when 8 header bytes are there and 0 <= Length <= min(bytes left, DataLength). Each sound
// packet gives DataLength samples, or what still fits in the clip; the reader stops at
// the clip's end and refuses the first unsound packet before it. Samples stay in the
// decoder's range, and nothing past what was written changes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "device/voice/AudioRecorder.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

constexpr std::size_t kClip = 16000;  // smaller than playback's clip, so a run stays quick
constexpr float kUntouched = 7.0f;

struct Expect {
  bool ok = true;
  std::size_t written = 0;
};

int32_t Int32At(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

Expect Model(const uint8_t* data, std::size_t size) {
  Expect e;
  std::size_t at = 0;
  while (at < size) {
    if (size - at < 8) return {false, e.written};
    const int32_t length = Int32At(data + at);
    const int32_t samples = Int32At(data + at + 4);
    if (length < 0 || samples < 0 || length > samples || static_cast<std::size_t>(length) > size - at - 8)
      return {false, e.written};
    at += 8 + static_cast<std::size_t>(length);
    if (e.written == kClip) break;
    e.written += std::min(static_cast<std::size_t>(samples), kClip - e.written);
  }
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<float> clip(kClip, kUntouched);
  int written = -1;
  const bool ok = Velmora::RecordData::DecodeInto(std::span<const uint8_t>(data, size), clip, written);
  const Expect e = Model(data, size);
  FUZZ_CHECK(ok == e.ok, "ok " + std::to_string(ok));
  FUZZ_CHECK(written >= 0 && static_cast<std::size_t>(written) == e.written,
             "written " + std::to_string(written) + " expected " + std::to_string(e.written));
  for (std::size_t i = 0; i < clip.size(); ++i) {
    if (i < e.written) {
      FUZZ_CHECK(clip[i] >= -32768.0f / 32767.0f && clip[i] <= 1.0f, "sample " + std::to_string(i));
    } else {
      FUZZ_CHECK(clip[i] == kUntouched, "sample past the written ones changed at " + std::to_string(i));
    }
  }
  return 0;
}
