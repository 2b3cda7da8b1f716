#include "framework/core/TaskQueue.h"

namespace Velmora::detail {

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

}  // namespace Velmora::detail
