// Parsing a scene-sized level text (about 1 MB) with positions, beside nlohmann's own parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/base/JsonText.h"

namespace {

// A scene-like text of `objects` objects, each with a transform, comments and components.
std::string SceneText(int objects) {
  // Both comment styles appear in the text, this line comment and a block comment in each object,
  // so a parser must accept comments to read it.
  std::string text = "{\n  // generated scene\n  \"objects\": [\n";
  for (int i = 0; i < objects; ++i) {
    std::string n = std::to_string(i);
    text += "    { \"name\": \"Object " + n + "\", \"id\": \"object" + n +
            "\", \"tag\": \"Untagged\", \"layer\": \"Default\", \"active\": true,\n"
            "      \"position\": [" +
            n +
            ".25, -1.5, 10], \"rotation\": [0, 90, 0], "
            "\"scale\": [1, 1, 1],\n"
            "      \"components\": [\n"
            "        { \"type\": \"SpriteRenderer\", \"sprite\": \"art/item" +
            n +
            ".png\", \"color\": [1, 1, 1, 0.5] }, /* tint */\n"
            "        { \"type\": \"Path\", \"points\": [[0, 0], [1, 2], [3, 4], [5, 6]], "
            "\"target\": \"@object" +
            n +
            ":Path\" }\n"
            "      ],\n      \"children\": [] }" +
            (i + 1 < objects ? ",\n" : "\n");
  }
  // The last object gets no comma, since JSON forbids a trailing one.
  return text + "  ]\n}\n";
}

// Built on the first call and kept, so both benchmarks parse the same bytes and neither times the
// generation.
const std::string& MegabyteScene() {
  static const std::string text = [] {
    constexpr std::size_t kTargetBytes = 1 << 20;
    // The average comes from objects 0 to 99, whose numbers have one or two digits. Later objects
    // have longer numbers, five times each, so the text ends somewhat above 1 MiB.
    std::size_t bytesPerObject = SceneText(100).size() / 100;
    return SceneText(static_cast<int>(kTargetBytes / bytesPerObject));
  }();
  return text;
}

void ParseJsonTextWithPositions(benchmark::State& state) {
  const std::string& text = MegabyteScene();
  // One untimed parse first: on failure the benchmark reports an error and its loop does not run.
  if (!engine::ParseJsonText(text, "bench.scene.json").Ok()) state.SkipWithError("bad scene text");
  for (auto _ : state) {
    // The result dies at the end of each pass, so freeing it is timed too, as in the comparison
    // below.
    engine::ParsedJson parsed = engine::ParseJsonText(text, "bench.scene.json");
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseJsonTextWithPositions)->Unit(benchmark::kMillisecond);

void NlohmannOrderedParseForComparison(benchmark::State& state) {
  const std::string& text = MegabyteScene();
  for (auto _ : state) {
    // No callback, and errors throw. Comments must be ignored here, or the first line comment
    // would end the parse with an exception.
    auto value = nlohmann::ordered_json::parse(text, nullptr, true, /*ignore_comments=*/true);
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(NlohmannOrderedParseForComparison)->Unit(benchmark::kMillisecond);

}  // namespace
