// game-bench: the game runner with the workload's components registered, for whole-process
// measurements (bench/make-workload-scene writes its scenes). The `game` binary stays clean.
// With --print-allocations (its own option, taken out before the game's) it prints the number of
// heap allocations the run made to standard error at exit: two runs of different lengths give
// the allocations of a steady-state frame (bench/compare-godot does).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

#include "bench/workload/WorkloadComponents.h"
#include "engine/app/GameMain.h"

namespace {
std::atomic<long long> allocations{0};
}

// GCC sees malloc behind `new` and free behind `delete` once these inline and warns that they do
// not match; they do, since both replacements are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
  char** end = std::remove_if(argv + 1, argv + argc,
                              [](const char* argument) { return std::string_view(argument) == "--print-allocations"; });
  const bool printAllocations = end != argv + argc;
  if (printAllocations) *end = nullptr;
  const int status =
      engine::RunGame(static_cast<int>(end - argv), argv, {.registerComponents = bench::RegisterWorkloadComponents});
  if (printAllocations) std::fprintf(stderr, "game-bench: %lld heap allocations\n", allocations.load());
  return status;
}
