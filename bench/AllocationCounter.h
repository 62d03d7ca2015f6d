// Counts the process's heap allocations: linking bench/AllocationCounter.cpp replaces the global
// operator new and delete with ones that count, so a benchmark can report allocations per frame.
#pragma once

namespace bench {

/// Heap allocations made through operator new since the process started.
long long HeapAllocations();

}  // namespace bench
