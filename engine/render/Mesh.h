// A triangle mesh: a CPU copy of its vertices (positions, normals, texture coordinates) and
// triangle indices, which collision code reads too, and the GL buffers drawn from it (made on
// first draw while a context is live).
#pragma once

#include "engine/base/Asset.h"
#include "engine/base/Problem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/VertexArray.h"
#include "engine/space/Math.h"

namespace engine {

struct MeshData {
  std::vector<Vector3> positions;  // local units
  std::vector<Vector3> normals;    // one per position, unit length
  std::vector<Vector2> texCoords;  // one per position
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

  /// Binds the vertex array (making the buffers first when needed). Renderer use.
  void BindForDraw();
  [[nodiscard]] int IndexCount() const { return static_cast<int>(data.indices.size()); }

 private:
  MeshData data;
  VertexArray geometry;
};

/// OBJ files (`*.obj`). Primitives are not files: see PrimitiveMesh().
template <>
struct AssetTraits<Mesh> {
  static std::shared_ptr<Mesh> Load(const AssetSource& source, std::vector<Problem>& problems);
};

}  // namespace engine
