// game-bench: the game runner with the workload's components registered, for whole-process
// measurements (bench/make-workload-scene writes its scenes). The `game` binary stays clean.
// With --print-allocations (its own option, taken out before the game's) it prints the number of
// heap allocations the run made to standard error at exit: two runs of different lengths give
// the allocations of a steady-state frame (bench/compare-godot does).
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "bench/AllocationCounter.h"
#include "bench/workload/WorkloadComponents.h"
#include "engine/app/GameMain.h"

int main(int argc, char** argv) {
  char** end = std::remove_if(argv + 1, argv + argc,
                              [](const char* argument) { return std::string_view(argument) == "--print-allocations"; });
  const bool printAllocations = end != argv + argc;
  if (printAllocations) *end = nullptr;
  const int status =
      engine::RunGame(static_cast<int>(end - argv), argv, {.registerComponents = bench::RegisterWorkloadComponents});
  if (printAllocations) std::fprintf(stderr, "game-bench: %lld heap allocations\n", bench::HeapAllocations());
  return status;
}
