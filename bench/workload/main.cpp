// game-bench: the game runner with the workload's components registered, for whole-process
// measurements (bench/make-workload-scene writes its scenes). The `game` binary stays clean.
#include "bench/workload/WorkloadComponents.h"
#include "engine/app/GameMain.h"

int main(int argc, char** argv) {
  return engine::RunGame(argc, argv, {.registerComponents = bench::RegisterWorkloadComponents});
}
