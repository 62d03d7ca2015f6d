// Counts the process's heap allocations: linking bench/AllocationCounter.cpp replaces the global
// operator new and delete with ones that count, so a benchmark can report allocations per frame.
#pragma once

namespace bench {

/// Heap allocations made through operator new since the process started.
long long HeapAllocations();

/// Takes "--print-allocations" out of `argv` (the arguments after it move up, argv[argc] stays
/// null) and lowers `argc`; true when it was there. For the counting game runners.
bool TakePrintAllocationsOption(int& argc, char** argv);

}  // namespace bench
