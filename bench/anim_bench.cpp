// Animation step cost: 1,000 controller instances advancing one 60 Hz frame each and applying
// their samples, as the frame's animation step does.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Controller.h"
#include "engine/anim/ControllerInstance.h"
#include "engine/base/DecodeContext.h"

namespace {

using engine::ControllerAsset;
using engine::ControllerInstance;

constexpr int kInstances = 1000;
constexpr double kFrame = 1.0 / 60.0;

// A clip of `tracks` tracks (position, rotation, scale, colour in turn) on child objects.
nlohmann::json MakeClip(int tracks, bool loop) {
  // Indexed by i % 4, so a 4-track clip has one track of each kind, a 16-track clip has four of
  // each, and a 1-track clip moves only a position.
  static const char* kProperties[] = {"position", "rotation", "scale", "color"};
  nlohmann::json clip = {{"length", 1.5}, {"loop", loop}, {"tracks", nlohmann::json::array()}};
  for (int i = 0; i < tracks; ++i) {
    // Index 3 of kProperties is the colour, the one property whose keys need four numbers; the
    // others take three.
    const bool color = i % 4 == 3;
    const auto value = [&](float x) { return color ? nlohmann::json{x, x, x, 1} : nlohmann::json{x, x, x}; };
    clip["tracks"].push_back({{"path", "Part" + std::to_string(i)},
                              {"property", kProperties[i % 4]},
                              {"keys",
                               {{{"time", 0}, {"value", value(0)}},
                                {{"time", 0.5}, {"value", value(1)}},
                                {{"time", 1.0}, {"value", value(0.5f)}},
                                {{"time", 1.5}, {"value", value(0)}}}}});
  }
  return clip;
}

// Builds the one asset that all instances share. A "go" leads from Idle to Play. When Play ends,
// instances with "on" false can only return to Idle, while Hold is open to those with "on" true
// and keeps them, because the benchmark never clears "on". "reset" is never fired.
std::shared_ptr<const ControllerAsset> MakeController(int tracks) {
  const auto json = nlohmann::json::parse(R"({
    "parameters": [ { "name": "go", "kind": "trigger" }, { "name": "on", "kind": "bool" },
                    { "name": "reset", "kind": "trigger" } ],
    "states": [ { "name": "Idle", "clip": "clips/idle.clip.json" },
                { "name": "Play", "clip": "clips/play.clip.json" },
                { "name": "Hold", "clip": "clips/idle.clip.json" } ],
    "transitions": [
      { "from": "Any", "to": "Idle", "conditions": [ { "parameter": "reset" } ] },
      { "from": "Idle", "to": "Play", "conditions": [ { "parameter": "go" } ] },
      { "from": "Play", "to": "Hold", "exitTime": 1, "conditions": [ { "parameter": "on", "equals": true } ] },
      { "from": "Play", "to": "Idle", "exitTime": 1 },
      { "from": "Hold", "to": "Idle", "conditions": [ { "parameter": "on", "equals": false } ] } ]})");
  engine::DecodeContext context("bench", nullptr, nullptr);
  auto controller = engine::DecodeController(json, context);
  engine::AttachClips(
      *controller,
      [&](const std::string& path) {
        // Idle and Hold name the same looping clip; only the Play clip runs once. Both have the
        // same track count.
        auto clip = engine::DecodeClip(MakeClip(tracks, path == "clips/idle.clip.json"), context);
        return std::make_shared<const engine::Clip>(std::move(*clip));
      },
      context);
  return std::make_shared<const ControllerAsset>(std::move(*controller));
}

void AdvanceThousandInstances(benchmark::State& state) {
  const auto asset = MakeController(static_cast<int>(state.range(0)));
  std::vector<ControllerInstance> instances;
  instances.reserve(kInstances);
  for (int i = 0; i < kInstances; ++i) {
    instances.emplace_back(asset);
    instances.back().SetBool("on", i % 2 == 0);
    // Offsets run from 0 to 89 frames, at most 89/60 = 1.48 s, just inside the 1.5 s clip;
    // instance 90 starts at 0 again.
    instances.back().Advance(kFrame * (i % 90));  // spread the instances over their clips
  }
  // One slot per channel of the asset, since samples index it by channel. Instances overwrite each
  // other's values; only the cost of the writes matters.
  std::vector<engine::Vector4> applied(asset->channels.size());
  long frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kInstances; ++i) {
      ControllerInstance& instance = instances[i];
      // Each instance is triggered once in 120 frames (2 s, longer than the 1.5 s clip). Adding i
      // staggers them, so 8 or 9 of the 1,000 fire in a frame: at frame 0 these are 0, 120, up to
      // 960.
      if ((frame + i) % 120 == 0) instance.SetTrigger("go");
      instance.Advance(kFrame);
      for (const engine::ChannelSample& sample : instance.Samples()) applied[sample.channel] = sample.value;
    }
    ++frame;
    benchmark::DoNotOptimize(applied.data());
  }
  // One item is one instance advanced by one frame, so the reported rate compares directly between
  // track counts.
  state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(AdvanceThousandInstances)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
