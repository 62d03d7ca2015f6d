/*
 * Checks that a mesh's arrays fit together, so that its indices can be followed without bounds
 * tests; an empty mesh passes.
 */
#include "engine/mesh/MeshData.h"

namespace engine {

bool MeshData::IsValid() const {
  if (normals.size() != positions.size() || texCoords.size() != positions.size()) return false;
  if (indices.size() % 3 != 0) return false;
  for (std::uint32_t index : indices) {
    if (index >= positions.size()) return false;
  }
  return true;
}

}  // namespace engine
