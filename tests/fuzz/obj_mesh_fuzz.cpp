// Feeds arbitrary text to the OBJ reader, as a mesh file would reach it: it must never crash,
// and a mesh it accepts must have every index inside it and one normal and texture
// coordinate per position.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mesh/ObjFile.h"
#include "engine/render/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::MeshData mesh;
  std::vector<std::string> problems;
  const bool ok = engine::ParseObj(text, "fuzz.obj", mesh, problems);
  if (!ok) {
    if (problems.empty()) std::abort();
    return 0;
  }
  if (mesh.indices.size() % 3 != 0 || mesh.normals.size() != mesh.positions.size() ||
      mesh.texCoords.size() != mesh.positions.size())
    std::abort();
  for (const std::uint32_t index : mesh.indices)
    if (index >= mesh.positions.size()) std::abort();
  return 0;
}
