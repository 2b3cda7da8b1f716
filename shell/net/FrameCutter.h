#pragma once
// The wire layouts of the game's server connections, and the cutter that turns the
// received byte stream into frames.
//
//   client -> server: int32 length (= body + 2), uint16 message id, body
//   server -> client: int32 length L of what follows, uint16 message id,
//                     uint16 field the client ignores, body of L - 4 bytes
//
// The cutter trusts nothing the peer sends: a length below the 4 header bytes or above
// the bound is reported and the stream is dead from then on; nothing is allocated for it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

inline constexpr std::int32_t kDefaultMaxFrameLength = 16 * 1024 * 1024;
// Message id plus the ignored field, both counted by a server frame's length.
inline constexpr std::int32_t kServerHeaderLength = 4;

// Appends one client frame to `out`.
void AppendClientFrame(std::vector<std::uint8_t>& out, std::uint16_t msgId, const std::uint8_t* body,
                       std::size_t bodyLength);

enum class CutStatus { Ok, BadLength };

struct CutResult {
  CutStatus status = CutStatus::Ok;
  std::int64_t length = 0;  // the offending length when status is BadLength
  bool ok() const { return status == CutStatus::Ok; }
};

class FrameCutter {
 public:
  // `onFrame` receives each whole frame's L bytes (message id, ignored field, body).
  using FrameSink = std::function<void(std::vector<std::uint8_t>&&)>;

  explicit FrameCutter(std::int32_t maxLength = kDefaultMaxFrameLength) : maxLength_(maxLength) {}

  // Room for `n` more bytes after what is buffered: the socket receives straight into
  // it, then Commit says how many arrived.
  std::uint8_t* Prepare(std::size_t n);
  // Takes `n` bytes received at Prepare's pointer and hands every frame completed by
  // them to `onFrame`, in stream order. Frames before a bad length are still handed over.
  CutResult Commit(std::size_t n, const FrameSink& onFrame);
  // Prepare, copy and Commit in one.
  CutResult Feed(const std::uint8_t* data, std::size_t n, const FrameSink& onFrame);

  // Bytes of a partial frame kept for the next read.
  std::size_t Buffered() const { return end_ - read_; }
  std::size_t Capacity() const { return buffer_.size(); }
  std::int32_t MaxLength() const { return maxLength_; }
  const std::uint8_t* Data() const { return buffer_.data(); }
  void Clear();

 private:
  void Compact();

  std::vector<std::uint8_t> buffer_;  // its size is the capacity; [read_, end_) is unread
  std::size_t read_ = 0;
  std::size_t end_ = 0;
  std::int32_t maxLength_;
  bool failed_ = false;
  std::int64_t failedLength_ = 0;
};

}  // namespace Game
