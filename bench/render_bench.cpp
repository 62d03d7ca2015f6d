// Headless frame cost of the renderer, and texture write-and-upload cost.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/EngineComponents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeOf.h"
#include "engine/core/World.h"
#include "engine/level/SceneLoader.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererComponent.h"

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
  for (int i = 0; i < 4; ++i)
    sprites[i] = std::make_shared<Sprite>(std::make_shared<Texture>(128, 128, Color(1, 0.5f, 0.25f * i, 0.8f)));
  for (int i = 0; i < 200; ++i) {
    const Matrix4 model =
        glm::translate(Matrix4(1), Vector3(-8 + (i % 20) * 0.8f, -4 + (i / 20) * 0.8f, (i % 7) * 0.1f));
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

namespace {

namespace fs = std::filesystem;

// A content folder for the showcase: the built art and shaders (beside the bench executable's
// folder) and the fixture's materials.
std::string ShowcaseContent() {
  const fs::path built = fs::canonical("/proc/self/exe").parent_path().parent_path() / "content";
  const fs::path fixture = fs::path(__FILE__).parent_path().parent_path() / "tests/fixtures/render";
  const fs::path root = fs::temp_directory_path() / "render_bench_content";
  fs::remove_all(root);
  fs::create_directories(root);
  const auto recursive = fs::copy_options::recursive;
  fs::copy(built / "art", root / "art", recursive);
  fs::copy(built / "shaders", root / "shaders", recursive);
  fs::copy(fixture / "materials", root / "materials", recursive);
  fs::create_directories(root / "scenes");
  fs::copy_file(fixture / "showcase.scene.json", root / "scenes/showcase.scene.json");
  return root.string();
}

// One whole render step (draw list from the scene, draw, image passes, no present) per iteration.
void RunRenderFrames(benchmark::State& state, RenderContext& context, AssetStore& store, std::unique_ptr<Scene> scene) {
  std::vector<std::string> problems;
  auto system = RenderSystem::Create(context, store, problems);
  if (!system || !scene) return state.SkipWithError("the scene or the built-in shaders did not load");
  system->SetPresent(false);
  World world;
  world.SetScene(std::move(scene));
  for (auto _ : state) {
    system->Render(world);
    glFinish();
  }
  state.counters["drawCalls"] = system->LastStats().drawCalls;
  state.counters["sprites"] = system->LastStats().sprites;
}

void BM_ShowcaseFrame1280x720(benchmark::State& state) {
  auto context = OpenContext(state);
  if (!context) return;
  RegisterEngineComponents();
  AssetStore store(ShowcaseContent());
  RunRenderFrames(state, *context, store, std::move(LoadSceneByName(store, "showcase").scene));
}
BENCHMARK(BM_ShowcaseFrame1280x720)->Unit(benchmark::kMillisecond);

// 200 SpriteRenderer components on one texture, four sorting orders, seen by the main camera.
void BM_Frame200SpriteComponents(benchmark::State& state) {
  auto context = OpenContext(state);
  if (!context) return;
  RegisterEngineComponents();
  AssetStore store(ShowcaseContent());
  auto scene = std::move(LoadSceneByName(store, "showcase").scene);
  if (!scene) return state.SkipWithError("the showcase did not load");
  const std::shared_ptr<Sprite> sprite = store.Get<Sprite>("art/white.png");
  for (int i = 0; i < 200; ++i) {
    SceneObject& object = scene->CreateObject("Sprite " + std::to_string(i));
    object.transform().SetPosition(Vector3(-8 + (i % 20) * 0.8f, -4 + (i / 20) * 0.8f, (i % 7) * 0.1f));
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = {"art/white.png", sprite};
    renderer.sortingOrder = i % 4;
  }
  RunRenderFrames(state, *context, store, std::move(scene));
}
BENCHMARK(BM_Frame200SpriteComponents)->Unit(benchmark::kMillisecond);

}  // namespace
