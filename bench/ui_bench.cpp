// The UI's draw list of a frame (UIDrawing::Build, no GL): a dialogue-like screen kept unchanged,
// and the same screen while a typewriter adds one character a build. Reports heap allocations
// per build (operator new counts, bench/AllocationCounter.h): an unchanged UI makes none.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/Session.h"
#include "engine/base/AssetStore.h"
#include "engine/core/World.h"
#include "engine/level/SceneLoader.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIDrawing.h"

namespace {

using namespace engine;

constexpr const char* kPhrase =
    "The clock on the wall stopped at a quarter past three, the night the attic door was locked for the "
    "last time. Somebody wound it since.";

// A panel with a portrait, a name, a phrase and two buttons, at 1280 x 720.
constexpr const char* kScreen = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Panel", "components": [{"type": "UIRect", "position": [0, -300], "size": [1600, 400]},
                                   {"type": "ImageElement", "color": [0, 0, 0, 0.8]}], "children": [
    {"name": "Portrait", "components": [{"type": "UIRect", "position": [-650, 0], "size": [250, 250]},
                                        {"type": "ImageElement"}]},
    {"name": "Name", "components": [{"type": "UIRect", "position": [0, 150], "size": [1000, 60]},
                                    {"type": "TextElement", "text": "Mira", "fontSize": 48}]},
    {"name": "Phrase", "id": "phrase", "components": [{"type": "UIRect", "position": [100, -20], "size": [1200, 250]},
                                                      {"type": "TextElement", "text": "", "fontSize": 40}]}]},
  {"name": "Help", "components": [{"type": "UIRect", "position": [850, 450], "size": [100, 100]},
                                  {"type": "ImageElement"}, {"type": "ButtonElement"}], "children": [
    {"name": "Mark", "components": [{"type": "UIRect", "size": [100, 100]},
                                    {"type": "TextElement", "text": "?", "fontSize": 80, "alignment": "MiddleCenter"}]}]}]}]})";

struct Screen {
  AssetStore store{BENCH_CONTENT_DIR};
  std::unique_ptr<Session> session;
  UIDrawing drawing;
  TextElement* phrase = nullptr;

  explicit Screen(benchmark::State& state) {
    RegisterEngineComponents();
    std::vector<std::string> problems;
    session = Session::Create({.assets = &store, .fixedFrameTime = 0.02, .screenSize = {1280, 720}}, problems);
    if (!session || !store.Get<Font>("fonts/DejaVuSans.ttf")) {
      state.SkipWithError("no session or no fonts: build the content target");
      return;
    }
    SceneLoadResult loaded = LoadSceneText(kScreen, "ui.scene.json", "UI", &store);
    if (!loaded.scene || !loaded.problems.empty()) {
      state.SkipWithError("the bench's scene did not load");
      return;
    }
    session->world().SetScene(std::move(loaded.scene));
    phrase = session->world().scene()->FindById("phrase")->GetComponent<TextElement>();
  }
  const Scene& scene() { return *session->world().scene(); }
};

void UIBuildUnchanged(benchmark::State& state) {
  Screen screen(state);
  if (!screen.phrase) return;
  screen.phrase->text = kPhrase;
  screen.drawing.Build(screen.scene());
  const long long before = bench::HeapAllocations();
  std::size_t sprites = 0;
  for (auto _ : state) sprites = screen.drawing.Build(screen.scene()).sprites.size();
  state.counters["allocs_per_build"] =
      static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(state.iterations());
  state.counters["sprites"] = static_cast<double>(sprites);
}
BENCHMARK(UIBuildUnchanged);

// One more character of the phrase each build (starting over at its end): the phrase is laid out
// again every time, the rest kept.
void UIBuildTyping(benchmark::State& state) {
  Screen screen(state);
  if (!screen.phrase) return;
  const std::string phrase = kPhrase;
  screen.phrase->text = phrase;
  screen.drawing.Build(screen.scene());  // every glyph baked, the lists at their full size
  std::size_t shown = 0;
  const long long before = bench::HeapAllocations();
  for (auto _ : state) {
    shown = shown % phrase.size() + 1;
    screen.phrase->text.assign(phrase, 0, shown);
    benchmark::DoNotOptimize(screen.drawing.Build(screen.scene()).sprites.size());
  }
  state.counters["allocs_per_build"] =
      static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(UIBuildTyping);

}  // namespace
