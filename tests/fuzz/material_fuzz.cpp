// Feeds arbitrary text to the material reader as a *.material.json of the content folder: its
// shader and textures load from the game's own content (no GL context: shaders are parsed).
// It must never crash, and a text it refuses must come with problems.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::AssetStore store(FUZZ_CONTENT_DIR);
  static const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);
  (void)quiet;
  store.Clear();  // each input on its own, and no cache growing over the run
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::Problem> problems;
  const std::shared_ptr<engine::Material> material = engine::ParseMaterialText(
      text, "content/materials/fuzz.material.json", "materials/fuzz.material.json", store, problems);
  if (!material && problems.empty()) std::abort();
  if (material) {
    (void)material->GetFloat("_Distance");
    (void)material->GetColor("_Color");
  }
  return 0;
}
