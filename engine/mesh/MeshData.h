// A triangle mesh's CPU-side data: vertices (positions, normals, texture coordinates) and
// triangle indices. The renderer uploads it (render/Mesh); collision reads it (physics).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/space/Math.h"

namespace engine {

struct MeshData {
  std::vector<Vector3> positions;      // local units
  std::vector<Vector3> normals;        // one per position, unit length
  std::vector<Vector2> texCoords;      // one per position
  std::vector<std::uint32_t> indices;  // three per triangle

  [[nodiscard]] std::size_t TriangleCount() const { return indices.size() / 3; }
  /// True when every array matches `positions` in length and every index is in range.
  [[nodiscard]] bool IsValid() const;
};

}  // namespace engine
