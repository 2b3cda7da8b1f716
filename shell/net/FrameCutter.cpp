/*
 * Builds outgoing frames and cuts the received byte stream into whole ones, little-endian on any
 * host. New bytes land at end_, and Commit moves read_ past each complete frame, keeping a partial
 * one for the next call. A bad length sets failed_, which makes later Feed and Commit calls repeat
 * the error, even after Clear.
 */
#include "shell/net/FrameCutter.h"

#include <cstring>

namespace Game {

namespace {
void PutLE(std::vector<std::uint8_t>& out, std::uint64_t v, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
}  // namespace

void AppendClientFrame(std::vector<std::uint8_t>& out, std::uint16_t msgId, const std::uint8_t* body,
                       std::size_t bodyLength) {
  out.reserve(out.size() + 6 + bodyLength);
  // The length counts the message id but not itself: a 3-byte body gives 5, sent as 05 00 00 00,
  // and 9 bytes in all.
  PutLE(out, static_cast<std::uint32_t>(bodyLength + 2), 4);
  PutLE(out, msgId, 2);
  if (bodyLength) out.insert(out.end(), body, body + bodyLength);
}

void FrameCutter::Compact() {
  if (read_ == 0) return;
  if (end_ > read_) std::memmove(buffer_.data(), buffer_.data() + read_, end_ - read_);
  end_ -= read_;
  read_ = 0;
}

// Slides unread bytes to the front before growing: with size 100, read_ 60 and end_ 90, a request
// for 30 fits after the move. Either step invalidates pointers returned earlier.
std::uint8_t* FrameCutter::Prepare(std::size_t n) {
  if (buffer_.size() - end_ < n) {
    Compact();
    if (buffer_.size() - end_ < n) buffer_.resize(end_ + n);
  }
  return buffer_.data() + end_;
}

CutResult FrameCutter::Feed(const std::uint8_t* data, std::size_t n, const FrameSink& onFrame) {
  if (failed_) return {CutStatus::BadLength, failedLength_};
  if (n) std::memcpy(Prepare(n), data, n);
  return Commit(n, onFrame);
}

CutResult FrameCutter::Commit(std::size_t n, const FrameSink& onFrame) {
  if (failed_) return {CutStatus::BadLength, failedLength_};
  end_ += n;
  while (end_ - read_ >= 4) {
    const std::uint8_t* p = buffer_.data() + read_;
    const std::int32_t length = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
    // The length is signed, so FF FF FF FF reads as -1 and fails the lower bound before it can be
    // turned into a huge size.
    if (length < kServerHeaderLength || length > maxLength_) {
      failed_ = true;
      failedLength_ = length;
      return {CutStatus::BadLength, length};
    }
    const std::size_t whole = 4 + static_cast<std::size_t>(length);
    if (end_ - read_ < whole) {
      // Room for the whole frame once, so a large frame arriving in small reads is
      // never moved again while it completes.
      if (buffer_.size() - read_ < whole) {
        Compact();
        buffer_.resize(whole);
      }
      return {};
    }
    std::vector<std::uint8_t> frame(p + 4, p + whole);
    read_ += whole;
    onFrame(std::move(frame));
  }
  // With nothing left unread, both positions return to the front without moving bytes.
  if (read_ == end_) read_ = end_ = 0;
  return {};
}

void FrameCutter::Clear() {
  std::vector<std::uint8_t>().swap(buffer_);
  read_ = end_ = 0;
}

}  // namespace Game
