#pragma once
// The post-and-run machinery both schedulers (Velmora::Scheduler, Orlith::Scheduler)
// are built on: a list of tasks that one frame pass runs as a batch.
//
// RunBatch swaps the list with a second buffer and runs that (both keep their capacity,
// so a steady stream allocates nothing); a task added while a batch runs waits for the
// next batch. Each task runs inside its own handler: one that throws goes to the owner's
// error handler and the rest still run; the batch is left empty even when the handler
// throws too.
//
// TaskQueue: no lock, one thread (the main thread).
// PostedTaskQueue: any thread adds, under a recursive mutex that RunBatch holds while
// the batch runs, so a posted task may post again and other posting threads wait for
// the batch to finish. The lock is held for one push or for one batch, both short: a
// poster that finds it taken tries again for a moment before it sleeps on it, which
// saves the sleep and the wake-up that dominated posting from many threads.

#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace Velmora::detail {

using ErrorHandler = void (*)(const std::exception_ptr& error);

class TaskQueue {
 public:
  using Task = std::function<void()>;

  void Add(Task task) { pending_.push_back(std::move(task)); }
  void RunBatch(ErrorHandler onError);
  void Clear();

 private:
  std::vector<Task> pending_;
  std::vector<Task> running_;
};

class PostedTaskQueue {
 public:
  using Task = TaskQueue::Task;

  void Add(Task task);
  void RunBatch(ErrorHandler onError) {
    std::lock_guard lock(lock_);
    queue_.RunBatch(onError);
  }
  void Clear() {
    std::lock_guard lock(lock_);
    queue_.Clear();
  }

 private:
  std::recursive_mutex lock_;
  TaskQueue queue_;  // guarded by lock_
};

}  // namespace Velmora::detail
