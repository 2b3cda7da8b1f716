#pragma once
// Per key, only the latest of several overlapping asynchronous requests applies its
// result. Before starting a load for a key, take a number with AsyncStart; when the
// load completes, apply the result only when AsyncComplete(key, number) is true. The
// newest request completing removes the key, so older ones that complete later get
// false, and so do older ones that complete before it.
//
// Numbers are never reused, for any key: a request left over from before a key
// completed can never match a newer request's number.
// Main thread only.

#include <map>
#include <string>
#include <string_view>

namespace Orlith {

class AsyncWaitQueue {
 public:
  static AsyncWaitQueue& Singleton();

  int AsyncStart(const std::string& key);
  bool AsyncComplete(const std::string& key, int queueId);
  // Requests outstanding for a key (the key is present).
  bool IsWaiting(std::string_view key) const { return waitQueues_.find(key) != waitQueues_.end(); }

 private:
  std::map<std::string, int, std::less<>> waitQueues_;  // key -> newest number
  int nextNumber_ = 0;
};

}  // namespace Orlith
