#pragma once
// A little-endian reader over one received frame's bytes. The connection fills it on
// its socket thread and hands it over whole through its locked queue; from then on it
// belongs to the main thread (the codec reads it there).
//
// Reads never go past the end: a short read reports how many bytes it wanted and how
// many were left, and consumes nothing, so the caller can turn it into a clear error.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Game {

class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::size_t Size() const { return bytes_.size(); }
  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }  // 0 once closed
  bool Closed() const { return closed_; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  // Fixed-size little-endian value; false (nothing consumed) when fewer bytes remain.
  template <class T>
  bool Read(T& out) {
    static_assert(std::is_arithmetic_v<T>);
    const std::size_t pos = pos_;
    if (bytes_.size() - pos < sizeof(T)) return false;
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, bytes_.data() + pos, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
      for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
    }
    std::memcpy(&out, raw, sizeof(T));
    pos_ = pos + sizeof(T);
    return true;
  }

  // Up to `n` bytes as they are (fewer when the body ends first).
  std::string ReadBytes(std::size_t n) {
    const std::size_t take = n < Remaining() ? n : Remaining();
    std::string out(reinterpret_cast<const char*>(bytes_.data()) + pos_, take);
    pos_ += take;
    return out;
  }

  // Moves the read position (clamped to the end); for re-reading a message.
  void Seek(std::size_t pos) { pos_ = pos < bytes_.size() ? pos : bytes_.size(); }

  // Releases the bytes; every later read finds nothing left.
  void Close() {
    closed_ = true;
    std::vector<std::uint8_t>().swap(bytes_);
    pos_ = 0;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool closed_ = false;
};

using ByteReaderPtr = std::shared_ptr<ByteReader>;

}  // namespace Game
