#include "framework/schedule/AsyncWaitQueue.h"

namespace Orlith {

AsyncWaitQueue& AsyncWaitQueue::Singleton() {
  static auto* q = new AsyncWaitQueue();
  return *q;
}

int AsyncWaitQueue::AsyncStart(const std::string& key) {
  const int number = nextNumber_;
  // Wrapping after two billion requests is far beyond any session; skip negatives so
  // a number is never mistaken for a sentinel.
  nextNumber_ = nextNumber_ == 0x7fffffff ? 0 : nextNumber_ + 1;
  waitQueues_[key] = number;
  return number;
}

bool AsyncWaitQueue::AsyncComplete(const std::string& key, int queueId) {
  auto it = waitQueues_.find(key);
  if (it == waitQueues_.end() || it->second != queueId) return false;
  waitQueues_.erase(it);
  return true;
}

}  // namespace Orlith
