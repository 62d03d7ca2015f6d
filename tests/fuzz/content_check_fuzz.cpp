// Feeds a tar archive to the whole-content checker (`game --check`): the archive's regular
// files become a content folder, which the checker walks, loading every scene and asset as the
// game would (engine components, one live headless GL context for the shaders). It must never
// crash, hang or leak, and every problem must name a file of the folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "FuzzArchive.h"
#include "engine/app/EngineComponents.h"
#include "engine/base/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/level/ContentChecker.h"
#include "engine/level/LayerNames.h"
#include "engine/render/RenderContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  // The folder is removed when the run ends.
  static const struct Scratch {
    fs::path root = fs::temp_directory_path() / ("content-check-fuzz-" + std::to_string(::getpid()));
    ~Scratch() {
      std::error_code ignored;
      fs::remove_all(root, ignored);
    }
  } scratch;
  const fs::path& root = scratch.root;
  static std::unique_ptr<engine::RenderContext> context = [] {
    engine::RegisterEngineComponents();
    engine::Log::SetStandardErrorEnabled(false);
    std::string error;
    return engine::RenderContext::CreateHeadless(16, 16, error);  // null without GL: shaders are parsed
  }();
  (void)context;
  fuzz::WriteFiles(root / "content", fuzz::ReadArchive(std::string_view(reinterpret_cast<const char*>(data), size)));
  engine::AssetStore store((root / "content").string());
  std::string text, problem;
  if (store.ReadFile("layers.json", text, problem)) (void)engine::ReadLayerNames(text, "content/layers.json");
  for (const engine::Problem& found : engine::ContentChecker::CheckAll(store))
    if (!found.file.starts_with("content/") || found.message.empty()) std::abort();
  return 0;
}
