// The frame cutter over a received stream cut into reads of any size, against a small
// model: a frame is a 32-bit little-endian length L (at least the 4 header bytes, at
// most the bound) and L bytes; frames come out whole and in order, and the first bad
// length ends the stream (frames before it still come out, nothing after).
//
// Input: a 16-bit bound, then steps of an operation byte, a size byte and that many bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "shell/net/FrameCutter.h"

namespace {

class Model {
 public:
  explicit Model(std::int32_t max) : max_(max) {}
  Game::CutResult Feed(std::string_view bytes, std::vector<std::string>& frames) {
    if (failed_) return {Game::CutStatus::BadLength, failedLength_};
    pending_.append(bytes);
    while (pending_.size() >= 4) {
      std::uint32_t raw = 0;
      for (int i = 0; i < 4; ++i)
        raw |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(pending_[i])) << (8 * i);
      const auto length = static_cast<std::int32_t>(raw);
      if (length < Game::kServerHeaderLength || length > max_) {
        failed_ = true;
        failedLength_ = length;
        return {Game::CutStatus::BadLength, length};
      }
      if (pending_.size() - 4 < static_cast<std::size_t>(length)) break;
      frames.push_back(pending_.substr(4, static_cast<std::size_t>(length)));
      pending_.erase(0, 4 + static_cast<std::size_t>(length));
    }
    return {};
  }
  void Clear() { pending_.clear(); }
  std::size_t Buffered() const { return pending_.size(); }
  bool Failed() const { return failed_; }

 private:
  std::int32_t max_;
  std::string pending_;
  bool failed_ = false;
  std::int64_t failedLength_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ByteSource in(FuzzSupport::Bytes(data, size));
  const std::int32_t max = in.U16();
  Game::FrameCutter cutter(max);
  Model model(max);
  while (!in.Empty()) {
    const std::uint8_t op = in.U8();
    const std::string_view chunk = in.Take(in.U8());
    std::vector<std::string> got;
    std::vector<std::string> expected;
    const auto sink = [&got](std::vector<std::uint8_t>&& f) { got.emplace_back(f.begin(), f.end()); };
    Game::CutResult r;
    switch (op % 8) {
      case 0: {
        // The socket's way: room for more than arrives, then the bytes that came.
        std::uint8_t* at = cutter.Prepare(chunk.size() + op);
        if (!chunk.empty()) std::memcpy(at, chunk.data(), chunk.size());
        r = cutter.Commit(chunk.size(), sink);
        break;
      }
      case 1:
        if (!model.Failed()) {
          cutter.Clear();
          model.Clear();
        }
        [[fallthrough]];
      default:
        r = cutter.Feed(reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size(), sink);
    }
    const Game::CutResult want = model.Feed(chunk, expected);
    FUZZ_CHECK(r.status == want.status && r.length == want.length,
               "status " + std::to_string(r.length) + " instead of " + std::to_string(want.length));
    FUZZ_CHECK(got == expected,
               std::to_string(got.size()) + " frames instead of " + std::to_string(expected.size()));
    if (!model.Failed()) FUZZ_CHECK(cutter.Buffered() == model.Buffered(), "buffered bytes");
    // Bounded by the largest frame and two reads (one kept as a partial frame, one
    // prepared), however long the stream runs.
    FUZZ_CHECK(cutter.Capacity() <= static_cast<std::size_t>(4 + max) + std::size_t{2} * 510,
               "the buffer outgrew a frame");
  }
  return 0;
}
