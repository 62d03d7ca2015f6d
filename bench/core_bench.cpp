// Costs of the frame loop: per component per frame for a trivial OnFrame at 100 to 10,000
// components, per resumed sequence (every frame, or on timed waits of 0.05 to 0.5 s, of which a
// frame resumes a few), and loading a 1,000-object scene. The counter
// `allocs_per_frame` counts heap allocations made by the timed frames (operator new
// counts, bench/AllocationCounter.h); the steady-state frame loop should make none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/level/SceneLoader.h"

namespace {

using namespace engine;

/// The cheapest useful OnFrame: one counter.
class Ticker : public Component {
 public:
  float value = 0;
  Ref<SceneObject> other;
  static constexpr auto fields = Fields(Designer("value", &Ticker::value), Designer("other", &Ticker::other));
  void OnFrame() override { value += 1; }
};

/// A component with one sequence resuming every frame.
class Looper : public Component {
 public:
  long long resumes = 0;
  void OnCreate() override { StartSequence(Loop()); }
  Sequence Loop() {
    for (;;) {
      co_await Wait(0);
      ++resumes;
    }
  }
};

/// A component looping on a timed wait; the objects' periods spread over [0.05, 0.5] s.
class TimedLooper : public Component {
 public:
  double period = 0.05;
  long long resumes = 0;
  void OnCreate() override { StartSequence(Loop()); }
  Sequence Loop() {
    for (;;) {
      co_await Wait(period);
      ++resumes;
    }
  }
};

constexpr double kFrameTime = 0.02;

/// A world holding `count` objects, each with one T, after a few warm-up frames.
template <class T>
std::unique_ptr<World> MakeWorld(int count) {
  auto world = std::make_unique<World>();
  world->clock().SetFixedFrameTime(kFrameTime);
  auto scene = std::make_unique<Scene>("Bench");
  for (int i = 0; i < count; ++i) scene->CreateObject("object " + std::to_string(i)).AddComponent<T>();
  world->SetScene(std::move(scene));
  for (int i = 0; i < 3; ++i) world->RunFrame(kFrameTime);
  return world;
}

template <class T>
void RunFrames(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto world = MakeWorld<T>(count);
  const long long before = bench::HeapAllocations();
  for (auto _ : state) world->RunFrame(kFrameTime);
  const long long made = bench::HeapAllocations() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  // Seconds per component (or per resumed sequence) per frame.
  state.counters["per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FrameLoop(benchmark::State& state) { RunFrames<Ticker>(state); }
BENCHMARK(FrameLoop)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000);

void ResumedSequence(benchmark::State& state) { RunFrames<Looper>(state); }
BENCHMARK(ResumedSequence)->Arg(100)->Arg(1000)->Arg(10000);

// `per_component` here is per waiting sequence, most of which are not due in a given frame.
void TimedWaiters(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto world = std::make_unique<World>();
  world->clock().SetFixedFrameTime(kFrameTime);
  auto scene = std::make_unique<Scene>("Bench");
  for (int i = 0; i < count; ++i)
    scene->CreateObject("waiter " + std::to_string(i)).AddComponent<TimedLooper>().period =
        0.05 + 0.45 * i / std::max(1, count - 1);
  world->SetScene(std::move(scene));
  for (int i = 0; i < 30; ++i) world->RunFrame(kFrameTime);  // every waiter has woken up
  const long long before = bench::HeapAllocations();
  for (auto _ : state) world->RunFrame(kFrameTime);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(state.iterations());
  state.counters["per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TimedWaiters)->Arg(100)->Arg(10000);

std::string SceneText(int objects) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < objects; ++i) {
    if (i) text += ",\n";
    text += R"({"name": "object )" + std::to_string(i) + R"(", "id": "o)" + std::to_string(i) +
            R"(", "position": [1, 2, 3], "components": [{"type": "Ticker", "value": 2.5, "other": "@o0"}]})";
  }
  return text + "]}";
}

void LoadScene1000(benchmark::State& state) {
  ComponentRegistry::Register<Ticker>("Ticker");
  const std::string text = SceneText(1000);
  for (auto _ : state) {
    SceneLoadResult result = LoadSceneText(text, "bench.scene.json", "Bench", nullptr);
    if (!result.scene) state.SkipWithError("the bench scene has problems");
    benchmark::DoNotOptimize(result.scene);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(LoadScene1000)->Unit(benchmark::kMillisecond);

}  // namespace
