/*
 * Runs queued tasks in batches, and takes in posted ones under a lock.
 */
#include "framework/core/TaskQueue.h"

namespace Velmora::detail {

namespace {
// A short wait in the processor, between tries of a lock.
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}
}  // namespace

void TaskQueue::RunBatch(ErrorHandler onError) {
  if (pending_.empty()) return;
  // Tasks that reach pending_ during the run wait for the next batch, so the loop's vector stays
  // unchanged.
  pending_.swap(running_);
  // The destructor empties the batch even when onError throws.
  struct Clear {
    std::vector<Task>& batch;
    ~Clear() { batch.clear(); }
  } clear{running_};
  for (auto& task : running_) {
    try {
      if (task) task();
    } catch (...) {
      onError(std::current_exception());
    }
  }
}

void TaskQueue::Clear() {
  pending_.clear();
  running_.clear();
}

void PostedTaskQueue::Add(Task task) {
  std::unique_lock lock(lock_, std::try_to_lock);
  // Up to 64 retries with 8 pauses each, then a blocking lock.
  for (int i = 0; !lock.owns_lock() && i < 64; ++i) {
    for (int k = 0; k < 8; ++k) CpuRelax();
    (void)lock.try_lock();
  }
  if (!lock.owns_lock()) lock.lock();
  queue_.Add(std::move(task));
}

}  // namespace Velmora::detail
