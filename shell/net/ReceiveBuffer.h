#pragma once
// A growable byte window for received data: bytes are received at the write offset and
// consumed from the read offset. Main thread only (the socket thread only fills the
// region handed out by Reserve while one receive is in flight).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velmora {

class ReceiveBuffer {
 public:
  explicit ReceiveBuffer(std::size_t capacity = 4096) : bytes_(capacity) {}

  // Makes sure `n` bytes fit after the write offset (compacting or growing first);
  // returns the write offset where they may be received.
  std::size_t Reserve(std::size_t n);
  // Makes room for `needed` bytes from the start: moves the unread bytes to the start
  // when that is enough, else grows to exactly `needed` (never to less).
  void MakeRoom(std::size_t needed);
  // Marks `n` more bytes as received; false (and the offset clamped) when that would
  // pass the capacity.
  bool Submit(std::size_t n);
  void Consume(std::size_t n);

  std::size_t Capacity() const { return bytes_.size(); }
  std::size_t ReadOffset() const { return read_; }
  std::size_t WriteOffset() const { return write_; }
  std::size_t Unread() const { return write_ - read_; }
  std::uint8_t* Data() { return bytes_.data(); }
  const std::uint8_t* Data() const { return bytes_.data(); }

  // For tests: places the offsets directly.
  void SetOffsets(std::size_t read, std::size_t write) {
    read_ = read;
    write_ = write;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t read_ = 0;
  std::size_t write_ = 0;
};

}  // namespace Velmora
