#pragma once
// Heap allocations counted by the global operator new of bench/support/heapcount/HeapCount.cpp.
// A benchmark that links bench_support_heap_count reads the count before and after its
// loop; only one such replacement may be linked into a program.

namespace Bench {

// Allocations made through operator new and new[] since the program started (any thread).
long long HeapAllocations();

}  // namespace Bench
