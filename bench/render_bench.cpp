// Headless frame cost of the renderer, and texture write-and-upload cost.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <filesystem>
#include <string>

#include "engine/render/RenderAssets.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Gl.h"
#include "engine/render/DrawListRenderer.h"

namespace {

using namespace engine;

std::unique_ptr<RenderContext> OpenContext(benchmark::State& state) {
  std::string error;
  auto context = RenderContext::CreateHeadless(1280, 720, error);
  if (!context) state.SkipWithError(("no headless GL context: " + error).c_str());
  return context;
}

// 200 sprites over four textures (alternating, so nearly every sprite breaks the batch), seen by an
// orthographic camera; glFinish makes the GPU work count.
void BM_Frame200Sprites(benchmark::State& state) {
  auto context = OpenContext(state);
  if (!context) return;
  // The source tree's content folder, found from this file's place in it.
  RenderAssets assets((std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string());
  Problems problems;
  auto renderer = DrawListRenderer::Create(assets, problems);
  if (!renderer) return state.SkipWithError("built-in shaders did not load");
  DrawList list;
  list.view = glm::lookAtLH(Vector3(0, 0, -10), Vector3(0), Vector3(0, 1, 0));
  list.projection = glm::orthoLH_NO(-8.89f, 8.89f, -5.0f, 5.0f, 0.1f, 100.0f);
  std::shared_ptr<Sprite> sprites[4];
  for (int i = 0; i < 4; ++i) sprites[i] = std::make_shared<Sprite>(std::make_shared<Texture>(128, 128, Color(1, 0.5f, 0.25f * i, 0.8f)));
  for (int i = 0; i < 200; ++i) {
    const Matrix4 model = glm::translate(Matrix4(1), Vector3(-8 + (i % 20) * 0.8f, -4 + (i / 20) * 0.8f, (i % 7) * 0.1f));
    list.sprites.push_back({sprites[i % 4], nullptr, model, Color(1), i % 3});
  }
  for (auto _ : state) {
    renderer->Draw(list, context->Frame());
    glFinish();
  }
  state.counters["drawCalls"] = renderer->LastStats().drawCalls;
}
BENCHMARK(BM_Frame200Sprites)->Unit(benchmark::kMillisecond);

// Writing every texel of a 1024x1024 texture one by one, then one whole upload.
void BM_Texture1024WriteAndUpload(benchmark::State& state) {
  auto context = OpenContext(state);
  if (!context) return;
  Texture texture(1024, 1024, Color(1));
  texture.Apply();
  float shade = 0;
  for (auto _ : state) {
    shade = shade > 0.5f ? 0.0f : shade + 0.1f;
    for (int y = 0; y < 1024; ++y) {
      for (int x = 0; x < 1024; ++x) texture.SetPixel(x, y, Color(shade, 0, 0, 1));
    }
    texture.Apply();
    glFinish();
  }
}
BENCHMARK(BM_Texture1024WriteAndUpload)->Unit(benchmark::kMillisecond);

// The upload alone.
void BM_Texture1024Upload(benchmark::State& state) {
  auto context = OpenContext(state);
  if (!context) return;
  Texture texture(1024, 1024, Color(1));
  for (auto _ : state) {
    texture.Apply();
    glFinish();
  }
}
BENCHMARK(BM_Texture1024Upload)->Unit(benchmark::kMillisecond);

}  // namespace
