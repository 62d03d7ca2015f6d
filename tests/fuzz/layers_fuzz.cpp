// Feeds arbitrary text to the reader of content/layers.json: it must never crash, every
// problem must be placed in the file, and every layer keeps a name lookup that works.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Layers.h"
#include "engine/level/LayerNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const engine::Problem& problem : engine::ReadLayerNames(text, "content/layers.json"))
    if (problem.message.empty() || problem.file != "content/layers.json") std::abort();
  for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
    const std::string& name = engine::Layers::Name(layer);
    if (!name.empty() && engine::Layers::Index(name) < 0) std::abort();
  }
  return 0;
}
