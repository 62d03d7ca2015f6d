// A triangle mesh: a CPU copy of its vertices (positions, normals, texture coordinates) and
// triangle indices, which collision code reads too, and the GL buffers drawn from it (made on
// first draw while a context is live).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/level/Asset.h"
#include "engine/level/Problem.h"
#include "engine/render/VertexArray.h"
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

class Mesh {
 public:
  explicit Mesh(MeshData data, std::string name = {});
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  /// "primitive:box" and the like, or the asset path.
  std::string name;
  [[nodiscard]] const MeshData& Data() const { return data; }

  /// The corners of the box around every vertex, in local units (the origin for no vertex).
  [[nodiscard]] Vector3 BoundsMin() const { return boundsMin; }
  [[nodiscard]] Vector3 BoundsMax() const { return boundsMax; }

  /// Binds the vertex array (making the buffers first when needed). Renderer use.
  void BindForDraw();
  [[nodiscard]] int IndexCount() const { return static_cast<int>(data.indices.size()); }

 private:
  MeshData data;
  Vector3 boundsMin{0}, boundsMax{0};
  VertexArray geometry;
};

/// OBJ files (`*.obj`). Primitives are not files: see PrimitiveMesh().
template <>
struct AssetTraits<Mesh> {
  static std::shared_ptr<Mesh> Load(const AssetSource& source, std::vector<Problem>& problems);
};

}  // namespace engine
