// One-shot timers after warm-up: Timer::Delay(0, task) for a batch of timers, then the
// frame that fires them. The baseline calls the same std::function directly. Global
// operator new is replaced here to count heap allocations per timer.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "bench/support/BenchReport.h"
#include "engine/core/World.h"
#include "framework/core/Scheduler.h"
#include "framework/core/Timer.h"

namespace {
std::atomic<long long> g_allocations{0};
}

// Out of line, so the compiler does not pair an inlined malloc with a sized delete.
__attribute__((noinline)) void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
  const long long before = g_allocations.load();
  long long timers = 0;
  for (auto _ : state) {
    for (int i = 0; i < kTimers; ++i) Velmora::Timer::Delay(0, task);
    Engine::World::Step(0.016f);
    timers += kTimers;
  }
  const long long allocations = g_allocations.load() - before;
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
