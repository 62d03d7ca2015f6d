// Costs of the hot space conversions: Euler read-modify-write and projecting to the screen.
#include <benchmark/benchmark.h>

#include "engine/space/CameraMath.h"
#include "engine/space/Euler.h"

namespace {

// Each pass turns the angles into a quaternion and back. DoNotOptimize keeps the result alive, so
// the compiler can't drop the work.
void EulerRoundTrip(benchmark::State& state) {
  engine::Vector3 angles{20, 35, 10};
  for (auto _ : state) {
    engine::Vector3 read = engine::EulerFromQuaternion(engine::QuaternionFromEuler(angles));
    benchmark::DoNotOptimize(read);
    // Feeding the result back makes each pass depend on the last: y goes from 35 to about 35.5,
    // then 36.
    angles.y = read.y + 0.5f;
  }
}
BENCHMARK(EulerRoundTrip);

void WorldToScreen(benchmark::State& state) {
  engine::CameraView view;
  view.position = {0, 2, -10};
  view.rotation = engine::QuaternionFromEuler({10, 5, 0});
  engine::Vector3 point{1, 1, 3};
  for (auto _ : state) {
    engine::Vector3 screen = engine::WorldToScreenPoint(view, point);
    benchmark::DoNotOptimize(screen);
    point.x += 1e-4f;
  }
}
BENCHMARK(WorldToScreen);

}  // namespace
