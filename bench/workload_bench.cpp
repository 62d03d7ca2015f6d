// The game-bench workload inside one process (bench/make-workload-scene N 100 100): N sprites
// reading input and moving every frame, 100 objects on looping waits, and a point query per
// physics step against 100 polygon areas, in the session of a --no-render run (input, UI,
// physics, animation and audio systems). `allocs_per_frame` counts the heap allocations of the timed frames (operator
// new counts, bench/AllocationCounter.h): the steady state makes none. `Areas` is the fixed part of a
// frame: 100 areas and the query alone. `LoadWorkload` loads the scene and starts it in a world
// (parse, objects, references, OnCreate, colliders), by object count: `per_object` stays flat
// when loading is linear.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/workload/WorkloadComponents.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/Session.h"
#include "engine/core/World.h"
#include "engine/level/SceneLoader.h"

namespace {

using namespace engine;

constexpr double kFrameTime = 1.0 / 60;

// The text bench/make-workload-scene prints for these counts.
std::string WorkloadText(int sprites, int waiters, int areas) {
  std::string text = R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],)"
                     R"( "components": [{"type": "Camera", "orthographic": true}]})";
  char buffer[512];
  for (int i = 0; i < sprites; ++i) {
    std::snprintf(buffer, sizeof buffer,
                  R"(,{"name": "Sprite %d", "position": [%d, %d, 0], "components": [{"type": "SpriteRenderer", )"
                  R"("sortingOrder": %d}, {"type": "WorkloadMover", "speed": %d, "phase": 0.%d}]})",
                  i, i % 100, i / 100, i % 7, 1 + i % 5, i % 10);
    text += buffer;
  }
  for (int i = 0; i < waiters; ++i) {
    const int periodMs = waiters > 1 ? 50 + 450 * i / (waiters - 1) : 50;
    std::snprintf(buffer, sizeof buffer,
                  R"(,{"name": "Waiter %d", "components": [{"type": "WorkloadWaiter", "period": %d.%03d}]})", i,
                  periodMs / 1000, periodMs % 1000);
    text += buffer;
  }
  for (int i = 0; i < areas; ++i) {
    std::snprintf(buffer, sizeof buffer,
                  R"(,{"name": "Area %d", "position": [%d, 0, 0], "components": [{"type": "PolygonCollider", )"
                  R"("points": [[0, 0], [1.5, 0], [1.5, 1], [0.75, 1.5], [0, 1]]}]})",
                  i, i * 2);
    text += buffer;
  }
  if (areas > 0) {
    std::snprintf(buffer, sizeof buffer,
                  R"(,{"name": "Point Query", "components": [{"type": "WorkloadPointQuery", "width": %d}]})",
                  areas * 2);
    text += buffer;
  }
  return text + "]}";
}

void RegisterOnce() {
  static const bool registered = [] {
    RegisterEngineComponents();
    bench::RegisterWorkloadComponents();
    return true;
  }();
  (void)registered;
}

/// The session of a --no-render run (input stays still, the mix goes nowhere).
struct WorkloadWorld {
  static std::unique_ptr<Session> Start() {
    std::vector<std::string> problems;
    return Session::Create({.fixedFrameTime = kFrameTime}, problems);
  }
  std::unique_ptr<Session> session = Start();
  World& world = session->world();

  bool Load(const std::string& text) {
    SceneLoadResult result = LoadSceneText(text, "workload.scene.json", "Workload", nullptr);
    if (!result.scene) return false;
    world.SetScene(std::move(result.scene));
    return true;
  }
};

void RunWorkload(benchmark::State& state, int sprites, int waiters, int areas) {
  RegisterOnce();
  WorkloadWorld workload;
  if (!workload.Load(WorkloadText(sprites, waiters, areas))) return state.SkipWithError("the workload has problems");
  for (int i = 0; i < 60; ++i) workload.world.RunFrame(kFrameTime);  // every waiter has woken up
  const long long before = bench::HeapAllocations();
  for (auto _ : state) workload.world.RunFrame(kFrameTime);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(state.iterations());
}

void Workload(benchmark::State& state) { RunWorkload(state, static_cast<int>(state.range(0)), 100, 100); }
BENCHMARK(Workload)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void Areas(benchmark::State& state) { RunWorkload(state, 0, 0, 100); }
BENCHMARK(Areas)->Unit(benchmark::kMicrosecond);

void LoadWorkload(benchmark::State& state) {
  RegisterOnce();
  const int objects = static_cast<int>(state.range(0));
  // Nine in ten objects sprites, one in ten areas (the sweep's query needs no more).
  const std::string text = WorkloadText(objects - objects / 10, 0, objects / 10);
  for (auto _ : state) {
    WorkloadWorld workload;
    if (!workload.Load(text)) return state.SkipWithError("the workload has problems");
    workload.world.RunFrame(kFrameTime);  // the first frame: OnFirstFrame and the hook lists
    state.PauseTiming();
    workload.world.SetScene(nullptr);
    state.ResumeTiming();
  }
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LoadWorkload)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
