// One-shot timers after warm-up: Timer::Delay(0, task) for a batch of timers, then the
// frame that fires them. The baseline calls the same std::function directly. Heap
// allocations per timer are counted by the shared operator new (bench/support/heapcount/HeapCount.h).

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "bench/support/BenchReport.h"
#include "bench/support/heapcount/HeapCount.h"
#include "engine/core/World.h"
#include "framework/schedule/Scheduler.h"
#include "framework/schedule/Timer.h"

namespace {

constexpr int kTimers = 1000;
double g_allocationsPerTimer = -1;

void BM_DirectCallBaseline(benchmark::State& state) {
  int fired = 0;
  std::function<void()> task = [&fired] { ++fired; };
  for (auto _ : state) {
    for (int i = 0; i < kTimers; ++i) task();
    benchmark::DoNotOptimize(fired);
  }
  state.counters["units"] = kTimers;
}

void BM_TimerDelayAndFire(benchmark::State& state) {
  Engine::World::Reset();
  Velmora::Scheduler::Start();
  int fired = 0;
  std::function<void()> task = [&fired] { ++fired; };
  // Warm-up: grow the pool and the frame event's list to their working size.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kTimers; ++i) Velmora::Timer::Delay(0, task);
    Engine::World::Step(0.016f);
  }
  const long long before = Bench::HeapAllocations();
  long long timers = 0;
  for (auto _ : state) {
    for (int i = 0; i < kTimers; ++i) Velmora::Timer::Delay(0, task);
    Engine::World::Step(0.016f);
    timers += kTimers;
  }
  const long long allocations = Bench::HeapAllocations() - before;
  if (fired < timers) state.SkipWithError("timers did not fire");
  g_allocationsPerTimer = static_cast<double>(allocations) / static_cast<double>(timers);
  state.counters["units"] = kTimers;
  state.counters["allocs_per_timer"] = g_allocationsPerTimer;
}

BENCHMARK(BM_DirectCallBaseline)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_TimerDelayAndFire)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"Timer::Delay+fire after warm-up (ns per timer, direct std::function call as baseline)",
        "BM_DirectCallBaseline", "BM_TimerDelayAndFire", "ns", [] {
          char buf[64];
          std::snprintf(buf, sizeof(buf), "heap allocations per timer %.4f", g_allocationsPerTimer);
          return std::string(buf);
        }}});
}
