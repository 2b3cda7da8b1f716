#pragma once
// Connection events on their way from the socket threads to the manager's per-frame
// update. The queue is shared by the manager and its connections; once the manager
// goes it is closed and later events are dropped, so no connection ever calls into a
// destroyed manager. Guarded by its own mutex; pushed from any thread, taken on the
// main thread.

#include <cstdint>
#include <mutex>
#include <vector>

namespace Game {

struct ConnectEvent {
  enum Kind { Connect = 0, Disconnect = 1 };
  Kind eve = Connect;
  bool suc = false;
  std::uint32_t conHandle = 0;
  std::uint32_t netId = 0;
};

class ConnectEventQueue {
 public:
  void Push(const ConnectEvent& e) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_) events_.push_back(e);
  }
  // Appends the pending events to `out` (in arrival order) and empties the queue.
  void TakeInto(std::vector<ConnectEvent>& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
  }
  std::size_t Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_.size();
  }
  void Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    events_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<ConnectEvent> events_;
  bool closed_ = false;
};

}  // namespace Game
