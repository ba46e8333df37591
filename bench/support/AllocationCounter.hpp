#pragma once
// Heap allocations of the benchmark process, counted through the replaced
// global allocator: a benchmark reads the count before and after its steady
// frames to show they allocate nothing.

namespace hunt::bench {

long long AllocationCount();

}  // namespace hunt::bench
