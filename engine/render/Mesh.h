// A triangle mesh: its CPU-side data (mesh/MeshData, which collision code reads too) and the
// GL buffers drawn from it (made on first draw while a context is live).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Asset.h"
#include "engine/base/Problem.h"
#include "engine/mesh/MeshData.h"
#include "engine/render/VertexArray.h"

namespace engine {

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

/// The built-in mesh named by a mesh field ("primitive:box", "sphere", "cylinder", "plane",
/// "quad"; see mesh/MeshPrimitives.h), made once and shared; null for an unknown name.
[[nodiscard]] std::shared_ptr<Mesh> PrimitiveMesh(const std::string& name);

/// OBJ files (`*.obj`). Primitives are not files: see PrimitiveMesh().
template <>
struct AssetTraits<Mesh> {
  static std::shared_ptr<Mesh> Load(const AssetSource& source, std::vector<Problem>& problems);
};

}  // namespace engine
