#pragma once
// Heap allocations of the benchmark process, counted through the replaced
// global allocator: a benchmark reads the count before and after its steady
// frames to show they allocate nothing.

#include <benchmark/benchmark.h>

namespace hunt::bench {

long long AllocationCount();
// The same, made by the calling thread only.
long long ThreadAllocationCount();

// Runs the benchmark's timed loop, one `step` per iteration, and reports the
// heap allocations per step as the counter `name` ("allocs_per_frame", ...).
template <class Step>
void TimedSteps(benchmark::State& state, const char* name, Step&& step) {
  const long long before = AllocationCount();
  long long steps = 0;
  for (auto _ : state) {
    step();
    ++steps;
  }
  const long long allocs = AllocationCount() - before;
  state.counters[name] = steps ? static_cast<double>(allocs) / static_cast<double>(steps) : 0;
}

}  // namespace hunt::bench
