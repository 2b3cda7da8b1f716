// The recorder's codec path (blocks of 1600 samples compressed into packets, the packet
// file decoded back) against calling libspeex directly with the same settings, over 60 s
// of speech-like samples. Goal: within 1.1x.
#include <speex/speex.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/support/BenchReport.h"
#include "device/voice/AudioRecorder.h"

namespace {

// The sizes divide evenly: 60 s at 8000 samples a second is 480,000 samples, which is 300 blocks
// of 1600, and each block is 10 codec frames of 160. The block loops below take whole blocks only,
// so an uneven length would leave a tail uncoded.
constexpr std::size_t kRate = 8000;
constexpr std::size_t kSeconds = 60;
constexpr std::size_t kBlock = 1600;
constexpr std::size_t kFrame = 160;

// Built on the first call and kept, so both benchmarks code the same samples. Both call it ahead
// of their timed loop, which keeps the synthesis out of the figures.
const std::vector<float>& Speech() {
  static const std::vector<float> samples = [] {
    std::vector<float> out(kRate * kSeconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / static_cast<double>(kRate);
      const double env = 0.5 + 0.5 * std::sin(2 * M_PI * 3.0 * t);
      double v = 0;
      // Six harmonics weighted 1/h add up to at most 2.45. With the envelope in 0..1 and the
      // factor 0.25, a sample stays within about 0.61, so scaling by 32767 fits an int16_t.
      for (int h = 1; h <= 6; ++h) v += std::sin(2 * M_PI * (120.0 + 20.0 * std::sin(t)) * h * t + h) / h;
      out[i] = static_cast<float>(0.25 * env * v);
    }
    return out;
  }();
  return samples;
}

void BM_LibspeexDirect(benchmark::State& state) {
  const std::vector<float>& in = Speech();
  void* enc = speex_encoder_init(speex_lib_get_mode(SPEEX_MODEID_NB));
  void* dec = speex_decoder_init(speex_lib_get_mode(SPEEX_MODEID_NB));
  int on = 1;
  speex_decoder_ctl(dec, SPEEX_SET_ENH, &on);
  std::vector<int16_t> shorts(kBlock);
  std::vector<char> packet(kBlock);
  std::vector<float> out(in.size());
  std::vector<int16_t> frame(kFrame);
  SpeexBits bits;
  speex_bits_init(&bits);
  for (auto _ : state) {
    for (std::size_t at = 0; at + kBlock <= in.size(); at += kBlock) {
      for (std::size_t i = 0; i < kBlock; ++i) shorts[i] = static_cast<int16_t>(in[at + i] * 32767.0f);
      // The same bit buffer is read back for decoding further down, so it must be emptied before
      // the next block's ten frames are packed into it.
      speex_bits_reset(&bits);
      for (std::size_t f = 0; f < kBlock / kFrame; ++f)
        speex_encode_int(enc, shorts.data() + f * kFrame, &bits);
      const int n = speex_bits_write(&bits, packet.data(), static_cast<int>(kBlock));
      // Replaces the buffer's contents with the n packed bytes and starts reading at their
      // beginning, so the decoder works from the packet as written.
      speex_bits_read_from(&bits, packet.data(), n);
      for (std::size_t f = 0; f < kBlock / kFrame; ++f) {
        speex_decode_int(dec, &bits, frame.data());
        for (std::size_t i = 0; i < kFrame; ++i) out[at + f * kFrame + i] = frame[i] / 32767.0f;
      }
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  speex_bits_destroy(&bits);
  speex_encoder_destroy(enc);
  speex_decoder_destroy(dec);
  state.counters["units"] = static_cast<double>(kSeconds);
}

void BM_RecorderCodec(benchmark::State& state) {
  const std::vector<float>& in = Speech();
  std::vector<float> clip(in.size());
  std::vector<uint8_t> file;
  for (auto _ : state) {
    file.clear();
    for (std::size_t at = 0; at + kBlock <= in.size(); at += kBlock) {
      int length = 0;
      const std::vector<uint8_t> compressed =
          Velmora::RecordUtilty::SpeexCompress(std::span<const float>(in.data() + at, kBlock), length);
      Velmora::RecordUtilty::ViChatPacket p;
      p.Length = length;
      p.DataLength = static_cast<int32_t>(compressed.size());
      // The packet carries only the first length bytes of the returned buffer, so length must not
      // exceed that buffer's size.
      p.Data.assign(compressed.begin(), compressed.begin() + length);
      const std::vector<uint8_t> bytes = Velmora::RecordUtilty::Serializer(p);
      file.insert(file.end(), bytes.begin(), bytes.end());
    }
    int written = 0;
    // Decoding runs once over all 300 packets, after the last is appended. The clip already has
    // room for the whole input.
    Velmora::RecordData::DecodeInto(file, clip, written);
    benchmark::DoNotOptimize(clip.data());
    benchmark::ClobberMemory();
  }
  state.counters["units"] = static_cast<double>(kSeconds);
}

// Each is registered under its function name, which the comparison in main repeats.
BENCHMARK(BM_LibspeexDirect)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_RecorderCodec)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return velmora_bench::RunAndReport(argc, argv,
                                     {{"Voice codec: 60 s encoded and decoded through the recorder vs "
                                       "libspeex direct (goal within 1.1x), per "
                                       "second of audio",
                                       "BM_LibspeexDirect", "BM_RecorderCodec", "ns"}});
}
