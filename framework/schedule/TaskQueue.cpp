#include "framework/schedule/TaskQueue.h"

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
  pending_.swap(running_);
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
  // The tries back off (twice the wait each time) so that spinning posters do not
  // keep taking the lock's cache line from the thread that holds it.
  std::unique_lock lock(lock_, std::try_to_lock);
  for (int wait = 4; !lock.owns_lock() && wait <= 512; wait *= 2) {
    for (int k = 0; k < wait; ++k) CpuRelax();
    (void)lock.try_lock();
  }
  if (!lock.owns_lock()) lock.lock();
  queue_.Add(std::move(task));
}

}  // namespace Velmora::detail
