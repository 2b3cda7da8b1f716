/*
 * Keeps received bytes as one contiguous unread window between two offsets: Reserve makes room
 * behind it, Submit extends it by what arrived and Consume shrinks it from the front.
 */
#include "shell/net/ReceiveBuffer.h"

#include <cstring>

namespace Velmora {

std::size_t ReceiveBuffer::Reserve(std::size_t n) {
  if (bytes_.size() - write_ < n) MakeRoom(Unread() + n);
  return write_;
}

void ReceiveBuffer::MakeRoom(std::size_t needed) {
  const std::size_t unread = Unread();
  // Compacting is enough whenever the whole array can hold what is needed.
  if (bytes_.size() >= needed) {
    // The ranges may overlap, so memmove: 10 unread bytes at offset 4 move to offset 0.
    if (read_ > 0 && unread > 0) std::memmove(bytes_.data(), bytes_.data() + read_, unread);
  } else {
    std::vector<std::uint8_t> grown(needed < unread ? unread : needed);
    if (unread) std::memcpy(grown.data(), bytes_.data() + read_, unread);
    bytes_.swap(grown);
  }
  read_ = 0;
  write_ = unread;
}

bool ReceiveBuffer::Submit(std::size_t n) {
  if (n > bytes_.size() - write_) {
    write_ = bytes_.size();
    return false;
  }
  write_ += n;
  return true;
}

void ReceiveBuffer::Consume(std::size_t n) {
  read_ = n >= write_ - read_ ? write_ : read_ + n;
  // An emptied window restarts at 0, regaining the full capacity without a move.
  if (read_ >= write_) read_ = write_ = 0;
}

}  // namespace Velmora
