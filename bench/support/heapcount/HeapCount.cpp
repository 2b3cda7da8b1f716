/*
 * Replaces the global operator new and delete, so ordinary allocations add one to an atomic
 * counter that Bench::HeapAllocations reads. Frees never lower it, so a caller measures a stretch
 * of code by subtracting two readings.
 */
#include "bench/support/heapcount/HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};

void* Allocate(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would pass for exhaustion here, so zero bytes are requested
  // as one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

long long Bench::HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }

// Out of line, so the compiler does not pair an inlined malloc with a sized delete.
__attribute__((noinline)) void* operator new(std::size_t n) { return Allocate(n); }
__attribute__((noinline)) void* operator new[](std::size_t n) { return Allocate(n); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
