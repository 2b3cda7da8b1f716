// Cross-thread posting: 8 threads post tasks while the main thread drains them once a
// frame. The baseline is the plainest sound queue: a std::mutex and a std::vector
// swapped out by the drain. Cost is per task, posting and running included.
//
// The drain is the scheduler's frame pass (its component's Update, what the engine's
// frame calls), as the baseline's drain is its queue's; a second figure drains with a
// whole engine frame (World::Step), whose own work is paid once per drain.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/core/World.h"
#include "framework/schedule/Scheduler.h"

namespace {

constexpr int kThreads = 8;
constexpr int kPerThread = 2000;
constexpr int kTasksPerRound = kThreads * kPerThread;

// Persistent posting threads, released once per round, so thread start-up is not
// part of the figure. Between rounds they sleep on the round counter (atomic wait)
// rather than spin: spinning posters would take the pinned cores from the draining
// main thread, which measures the machine more than the queue.
class Posters {
 public:
  explicit Posters(std::function<void(int& counter)> post) : post_(std::move(post)) {
    for (int t = 0; t < kThreads; ++t)
      threads_.emplace_back([this] {
        int seen = 0;
        for (;;) {
          int r;
          while ((r = round_.load(std::memory_order_acquire)) == seen)
            round_.wait(seen, std::memory_order_acquire);
          if (r < 0) return;
          seen = r;
          for (int i = 0; i < kPerThread; ++i) post_(*counter_);
        }
      });
  }
  ~Posters() {
    round_.store(-1, std::memory_order_release);
    round_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void Release(int& counter) {
    counter_ = &counter;
    round_.fetch_add(1, std::memory_order_acq_rel);
    round_.notify_all();
  }

 private:
  std::function<void(int&)> post_;
  std::vector<std::thread> threads_;
  std::atomic<int> round_{0};
  int* counter_ = nullptr;  // written before the release, read by posters after it
};

struct SwapQueue {
  std::mutex mutex;
  std::vector<std::function<void()>> tasks;
  std::vector<std::function<void()>> running;
  void Post(std::function<void()> t) {
    std::lock_guard lock(mutex);
    tasks.push_back(std::move(t));
  }
  void Drain() {
    {
      std::lock_guard lock(mutex);
      tasks.swap(running);
    }
    for (auto& t : running) t();
    running.clear();
  }
};

void BM_SwapQueueBaseline(benchmark::State& state) {
  SwapQueue q;
  Posters posters([&q](int& counter) { q.Post([&counter] { ++counter; }); });
  for (auto _ : state) {
    int done = 0;
    posters.Release(done);
    while (done < kTasksPerRound) q.Drain();
  }
  state.counters["units"] = kTasksPerRound;
}

void BM_SchedulerPostTask(benchmark::State& state) {
  Engine::World::Reset();
  Velmora::Scheduler::Start();
  Posters posters([](int& counter) { Velmora::Scheduler::PostTask([&counter] { ++counter; }); });
  for (auto _ : state) {
    int done = 0;
    posters.Release(done);
    while (done < kTasksPerRound) Engine::World::Step(0.016f);
  }
  state.counters["units"] = kTasksPerRound;
}

void BM_SchedulerPostTaskPass(benchmark::State& state) {
  Engine::World::Reset();
  Velmora::Scheduler::Start();
  Velmora::SchedulerComponent* scheduler = Velmora::Scheduler::Instance();
  Posters posters([](int& counter) { Velmora::Scheduler::PostTask([&counter] { ++counter; }); });
  for (auto _ : state) {
    int done = 0;
    posters.Release(done);
    while (done < kTasksPerRound) scheduler->Update();
  }
  state.counters["units"] = kTasksPerRound;
}

BENCHMARK(BM_SwapQueueBaseline)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SchedulerPostTaskPass)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SchedulerPostTask)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"PostTask, 8 threads + per-frame drain (ns per task, mutex+vector swap queue as baseline)",
        "BM_SwapQueueBaseline/real_time", "BM_SchedulerPostTaskPass/real_time", "ns", nullptr},
       {"PostTask, 8 threads + a whole engine frame per drain (ns per task, same baseline)",
        "BM_SwapQueueBaseline/real_time", "BM_SchedulerPostTask/real_time", "ns", nullptr}});
}
