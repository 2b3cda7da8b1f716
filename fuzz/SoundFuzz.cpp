// The sound readers: audio clips as WAV bytes, and sound-item documents.
//
// Input: a first line "item" and a sound-item document after it; any other input is the
// bytes of a WAV file.
//
// Promises: a refusal gives a reason that names what was read; an accepted clip writes
// back to WAV bytes that read to the same clip (frames, channels, rate, and samples
// within one 16-bit step); an accepted item has only values its fields can hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "device/audio/AudioItem.h"
#include "engine/audio/Wav.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = FuzzSupport::Bytes(data, size);
  std::string error;
  if (input.substr(0, 5) == "item\n") {
    auto item = Velmora::AudioItem::FromJson(input.substr(5), error);
    if (!item) {
      FUZZ_CHECK(error.rfind("Velmora.AudioItem: ", 0) == 0, error);
      return 0;
    }
    const int mode = static_cast<int>(item->playMode);
    FUZZ_CHECK(mode >= 0 && mode <= 5, std::to_string(mode));
    return 0;
  }
  auto clip = Engine::DecodeWav(input, "fuzz.wav", error);
  if (!clip) {
    FUZZ_CHECK(error.rfind("fuzz.wav: ", 0) == 0 && error.size() > 10, error);
    return 0;
  }
  FUZZ_CHECK(clip->samples() > 0 && clip->channels() > 0 && clip->frequency() > 0,
             "an empty clip was accepted");
  const std::string again = Engine::EncodeWav(*clip);
  auto back = Engine::DecodeWav(again, "again.wav", error);
  FUZZ_CHECK(back != nullptr, error);
  FUZZ_CHECK(back->samples() == clip->samples() && back->channels() == clip->channels() &&
                 back->frequency() == clip->frequency(),
             "the clip's shape changed on the way back");
  for (std::size_t i = 0; i < clip->Data().size(); ++i)
    FUZZ_CHECK(std::abs(back->Data()[i] - clip->Data()[i]) <= 1.5f / 32767, std::to_string(i));
  return 0;
}
