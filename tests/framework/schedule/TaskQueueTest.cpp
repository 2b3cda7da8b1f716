// The schedulers' shared post-and-run lists on their own: what one batch runs, where
// tasks added during it land, and errors inside it.
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/schedule/TaskQueue.h"

namespace {

using Velmora::detail::PostedTaskQueue;
using Velmora::detail::TaskQueue;

// Kept at namespace level because the error handler is a plain function and has no captures to
// write through.
std::vector<std::string> errors;

// An exception_ptr has to be rethrown before its message can be read. An exception not derived
// from std::exception would leave this function and so reach RunBatch's caller.
void Record(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    errors.push_back(e.what());
  }
}

class TaskQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { errors.clear(); }
};

TEST_F(TaskQueueTest, ABatchRunsWhatCameBeforeItAndGoesOnPastAThrowingTask) {
  TaskQueue q;
  std::vector<int> ran;
  q.Add([&] {
    ran.push_back(1);
    q.Add([&] { ran.push_back(3); });  // lands in the next batch
  });
  q.Add([] { throw std::runtime_error("boom"); });
  // An empty task is skipped: it does not stop the batch and adds no entry to errors.
  q.Add(nullptr);
  q.Add([&] { ran.push_back(2); });
  q.RunBatch(&Record);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(errors, std::vector<std::string>{"boom"});
  q.RunBatch(&Record);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  // The queue is empty by now, so nothing runs a second time.
  q.RunBatch(&Record);
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(TaskQueueTest, AThrowingErrorHandlerStillLeavesTheBatchEmpty) {
  TaskQueue q;
  int ran = 0;
  q.Add([] { throw std::runtime_error("boom"); });
  q.Add([&] { ++ran; });
  // The handler's own exception leaves RunBatch. The plus sign turns the lambda into a function
  // pointer.
  EXPECT_THROW(q.RunBatch(+[](const std::exception_ptr&) { throw std::logic_error("handler"); }),
               std::logic_error);
  q.RunBatch(&Record);
  // The second task was dropped with its batch and is not carried over to the next one.
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(TaskQueueTest, APostedTaskMayPostAgainWhileItsBatchHoldsTheLock) {
  PostedTaskQueue q;
  int ran = 0;
  // The inner Add runs on the thread that already holds the lock for the batch, so the queue must
  // allow that thread in again instead of blocking on itself.
  q.Add([&] { q.Add([&] { ++ran; }); });
  q.RunBatch(&Record);
  EXPECT_EQ(ran, 0);
  q.RunBatch(&Record);
  EXPECT_EQ(ran, 1);
  q.Add([&] { ++ran; });
  q.Clear();
  q.RunBatch(&Record);
  // Clear removed the task queued just before it, so the count stays at 1.
  EXPECT_EQ(ran, 1);
}

}  // namespace
