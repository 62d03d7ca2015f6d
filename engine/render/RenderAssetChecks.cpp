#include "engine/render/RenderAssetChecks.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/AssetKinds.h"
#include "engine/base/AssetStore.h"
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

/// Loads the texture and decodes all of it: a damaged file whose header reads is found too.
void CheckTexture(AssetStore& store, const std::string& path, std::vector<Problem>& problems) {
  const std::shared_ptr<Texture> texture = store.Get<Texture>(path, &problems);
  std::string error;
  if (texture && !texture->Decode(error)) problems.push_back({AssetStore::ShownPath(path), 0, 0, error});
}

/// Whether another shader file of the content folder includes `path`: such a file is a part of
/// shaders, checked as they are, not a shader of its own.
bool IncludedByAnotherShader(const AssetStore& store, const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path wanted = fs::path(path).lexically_normal();
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(store.root(), error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file() || it->path().extension() != ".glsl") continue;
    const std::string other = it->path().lexically_relative(store.root()).generic_string();
    std::string text, problem;
    if (fs::path(other).lexically_normal() == wanted || !store.ReadFile(other, text, problem)) continue;
    for (const std::string& included : ShaderIncludePaths(text))
      if (fs::path(included).lexically_normal() == wanted) return true;
  }
  return false;
}

/// Whether `path` includes itself through any chain of includes: a cycle of files that include
/// one another, none of them checked through another shader, so each is checked on its own.
bool IncludesItself(const AssetStore& store, const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path wanted = fs::path(path).lexically_normal();
  std::vector<fs::path> pending{wanted}, seen;
  while (!pending.empty() && seen.size() < 256) {
    const fs::path file = pending.back();
    pending.pop_back();
    if (std::find(seen.begin(), seen.end(), file) != seen.end()) continue;
    seen.push_back(file);
    std::string text, problem;
    if (!store.ReadFile(file.generic_string(), text, problem)) continue;
    for (const std::string& included : ShaderIncludePaths(text)) {
      const fs::path next = fs::path(included).lexically_normal();
      if (next == wanted) return true;
      pending.push_back(next);
    }
  }
  return false;
}

/// Compiles the shader when a context is live or can be made; parses it otherwise.
void CheckShader(AssetStore& store, const std::string& path, std::vector<Problem>& problems) {
  if (IncludedByAnotherShader(store, path) && !IncludesItself(store, path)) return;
  std::unique_ptr<RenderContext> context;
  if (gl::LiveContext() == 0) {
    std::string error;
    context = RenderContext::CreateHeadless(16, 16, error);
  }
  // A fresh load, so the compile happens under this context (without one, the load parses).
  AssetStore checkStore(store.root());
  (void)checkStore.Get<Shader>(path, &problems);
}

}  // namespace

void RegisterRenderAssetChecks() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AssetKinds::Register(".png", CheckTexture);
  AssetKinds::Register(".glsl", CheckShader);
  AssetKinds::Register(".material.json", LoadCheck<Material>());
  AssetKinds::Register(".obj", LoadCheck<Mesh>());
}

}  // namespace engine
