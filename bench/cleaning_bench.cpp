// The cleaning puzzle's two costs on a 1024 x 1024 mask: a painting frame (one brush disc
// written texel by texel, then one whole upload) and the completion scan run on release.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "game/Scripts/Puzzles/Cleaning/CleaningMask.h"

namespace {

using namespace engine;

constexpr int kMaskSize = 1024;
const Color kBlack{0, 0, 0, 1};

// One painting frame, the brush radius as the argument: the disc, then the upload, finished.
void BM_CleaningPaintFrame(benchmark::State& state) {
  std::string error;
  auto context = RenderContext::CreateHeadless(64, 64, error);
  if (!context) return state.SkipWithError(("no headless GL context: " + error).c_str());
  Texture mask(kMaskSize, kMaskSize, Color(1));
  mask.Apply();
  const int radius = static_cast<int>(state.range(0));
  float u = 0;
  for (auto _ : state) {
    u = u > 0.9f ? 0.1f : u + 0.01f;  // the finger moves along the surface
    cleaning::PaintDisc(mask, {u, 0.5f}, radius, kBlack);
    mask.Apply();
    glFinish();
  }
  state.counters["texelsWritten"] = static_cast<double>((2 * radius + 1) * (2 * radius + 1));
}
BENCHMARK(BM_CleaningPaintFrame)->Arg(2)->Arg(250)->Unit(benchmark::kMillisecond);

// The disc alone, without GL: what the frame costs the CPU before the upload.
void BM_CleaningPaintDiscOnly(benchmark::State& state) {
  Texture mask(kMaskSize, kMaskSize, Color(1));
  const int radius = static_cast<int>(state.range(0));
  for (auto _ : state) {
    cleaning::PaintDisc(mask, {0.5f, 0.5f}, radius, kBlack);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CleaningPaintDiscOnly)->Arg(2)->Arg(250)->Unit(benchmark::kMicrosecond);

// The scan of a mask that is clean all over (every texel read and tested), and of one whose
// first texel is dirty (the scan stops at once, but the texels are still read into colours).
void BM_CleaningCompletionScan(benchmark::State& state) {
  Texture mask(kMaskSize, kMaskSize, kBlack);
  if (state.range(0) == 0) mask.SetPixel(0, 0, Color(1));
  Log::SetStandardErrorEnabled(false);  // the dirty mask logs "no black" on every scan
  for (auto _ : state) benchmark::DoNotOptimize(cleaning::IsFullyBlack(mask));
}
BENCHMARK(BM_CleaningCompletionScan)->ArgName("clean")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
