/*
 * Makes repeatable synthetic sound and reads, writes and splits byte files. The signal depends on
 * nothing but its sample count and rate, so two runs give the same input. A record file is a row
 * of packets, each with an 8-byte header of two little-endian 32-bit integers followed by its
 * payload. PutInt32 builds such integers, GetInt32 reads them back and Packets walks the row with
 * it.
 */
#pragma once
// Speech-like test input and record-file helpers shared by the voice tests.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace VoiceTest {

// A voiced sound: a 140 Hz pulse train's first harmonics under a slow syllable envelope.
inline std::vector<float> SpeechLike(std::size_t samples, int rate = 8000) {
  std::vector<float> out(samples);
  for (std::size_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double env = 0.5 + 0.5 * std::sin(2 * M_PI * 3.0 * t);
    double v = 0;
    for (int h = 1; h <= 6; ++h) v += std::sin(2 * M_PI * 140.0 * h * t + h) / h;
    // The weights 1/h add up to 2.45 at most and env to 1, so the 0.25 keeps samples within about
    // 0.61 of zero.
    out[i] = static_cast<float>(0.25 * env * v);
  }
  return out;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void PutInt32(std::vector<uint8_t>& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  // Lowest byte first: 258 is pushed as 2, 1, 0, 0.
  for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(u >> s));
}

inline int32_t GetInt32(const std::vector<uint8_t>& b, std::size_t at) {
  // Each byte is widened to unsigned before its shift, because a promoted int shifted by 24 could
  // reach the sign bit. The caller must have four bytes from at onward.
  return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
                              (static_cast<uint32_t>(b[at + 2]) << 16) |
                              (static_cast<uint32_t>(b[at + 3]) << 24));
}

struct FilePacket {
  int32_t length = 0;
  int32_t dataLength = 0;
  std::vector<uint8_t> data;
};

// Cuts a well-formed record file into its packets.
inline std::vector<FilePacket> Packets(const std::vector<uint8_t>& file) {
  std::vector<FilePacket> out;
  std::size_t at = 0;
  // Fewer than 8 leftover bytes cannot hold a header and end the walk.
  while (at + 8 <= file.size()) {
    FilePacket p;
    p.length = GetInt32(file, at);
    p.dataLength = GetInt32(file, at + 4);
    p.data.assign(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                  file.begin() + static_cast<std::ptrdiff_t>(at + 8 + static_cast<std::size_t>(p.length)));
    // The step follows length, not dataLength: a length of 20 moves on by 28 bytes.
    at += 8 + static_cast<std::size_t>(p.length);
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace VoiceTest
