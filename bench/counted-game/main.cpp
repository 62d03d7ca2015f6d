// game-counted: the game itself (its components, content and options) with operator new
// counted, for whole-process measurements of the real levels; the `game` binary stays clean.
// With --print-allocations (its own option, taken out before the game's) it prints the number of
// heap allocations the run made to standard error at exit: two runs of different lengths give
// the allocations of a steady-state frame (bench/frame-allocations does).
#include <cstdio>

#include "bench/AllocationCounter.h"
#include "engine/app/GameMain.h"
#include "game/GameComponents.h"

int main(int argc, char** argv) {
  const bool printAllocations = bench::TakePrintAllocationsOption(argc, argv);
  const int status = engine::RunGame(argc, argv,
                                     {.registerComponents = RegisterGameComponents,
                                      .title = "The Attic",
                                      .iconFile = "art/ui/icon.png",
                                      .portraitPictureFile = "art/ui/turn_phone.png"});
  if (printAllocations) std::fprintf(stderr, "game-counted: %lld heap allocations\n", bench::HeapAllocations());
  return status;
}
