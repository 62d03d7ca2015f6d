#include "engine/render/RenderAssetChecks.h"

#include "engine/level/AssetStore.h"
#include "engine/level/ContentChecker.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShaderSource.h"

namespace engine {
namespace {

template <class T>
AssetCheck LoadCheck() {
  return [](AssetStore& store, const std::string& path, std::vector<Problem>& problems) {
    (void)store.Get<T>(path, &problems);
  };
}

/// Compiles the shader when a context is live or can be made; parses it otherwise.
void CheckShader(AssetStore& store, const std::string& path, std::vector<Problem>& problems) {
  std::unique_ptr<RenderContext> context;
  if (gl::LiveContext() == 0) {
    std::string error;
    context = RenderContext::CreateHeadless(16, 16, error);
  }
  if (context || gl::LiveContext() != 0) {
    // A fresh load, so the compile happens under this context.
    AssetStore checkStore(store.root());
    (void)checkStore.Get<Shader>(path, &problems);
    return;
  }
  std::string text, problem;
  if (!store.ReadFile(path, text, problem)) {
    problems.push_back({AssetStore::ShownPath(path), 0, 0, problem});
    return;
  }
  const std::string file = AssetStore::ShownPath(path);
  for (const std::string& line : ParseShaderSource(text, file).problems) problems.push_back({file, 0, 0, line});
}

}  // namespace

void RegisterRenderAssetChecks() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  ContentChecker::RegisterAssetKind(".png", LoadCheck<Texture>());
  ContentChecker::RegisterAssetKind(".glsl", CheckShader);
  ContentChecker::RegisterAssetKind(".material.json", LoadCheck<Material>());
  ContentChecker::RegisterAssetKind(".obj", LoadCheck<Mesh>());
}

}  // namespace engine
