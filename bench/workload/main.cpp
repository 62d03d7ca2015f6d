// game-bench: the game runner with the workload's components registered, for whole-process
// measurements (bench/make-workload-scene writes its scenes). The `game` binary stays clean.
// With --print-allocations (its own option, taken out before the game's) it prints the number of
// heap allocations the run made to standard error at exit: two runs of different lengths give
// the allocations of a steady-state frame (bench/compare-godot does).
#include <cstdio>

#include "bench/AllocationCounter.h"
#include "bench/workload/WorkloadComponents.h"
#include "engine/app/GameMain.h"

int main(int argc, char** argv) {
  const bool printAllocations = bench::TakePrintAllocationsOption(argc, argv);
  const int status = engine::RunGame(argc, argv, {.registerComponents = bench::RegisterWorkloadComponents});
  if (printAllocations) std::fprintf(stderr, "game-bench: %lld heap allocations\n", bench::HeapAllocations());
  return status;
}
