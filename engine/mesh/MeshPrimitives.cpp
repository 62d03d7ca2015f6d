/*
 * Builds simple meshes from formulas. AddVertex appends to the three vertex arrays together, which
 * keeps them equal in length. AddFace makes flat quads and AddGrid makes curved or divided
 * surfaces; both number their triangles from the vertex count on entry, so several pieces can go
 * into one mesh. PrimitiveMeshData picks a builder by name and uses its default detail.
 */
#include "engine/mesh/MeshPrimitives.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

void AddVertex(MeshData& mesh, Vector3 position, Vector3 normal, Vector2 texCoord) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.texCoords.push_back(texCoord);
}

// A quad from corner `origin` along `u` and `v`: two triangles.
void AddFace(MeshData& mesh, Vector3 origin, Vector3 u, Vector3 v, Vector3 normal) {
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  AddVertex(mesh, origin, normal, {0, 0});
  AddVertex(mesh, origin + u, normal, {1, 0});
  AddVertex(mesh, origin + u + v, normal, {1, 1});
  AddVertex(mesh, origin + v, normal, {0, 1});
  mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// A grid of (columns + 1) x (rows + 1) vertices from `vertexAt(column, row)`, as triangles.
template <typename VertexAt>
void AddGrid(MeshData& mesh, int columns, int rows, VertexAt vertexAt) {
  // Taken before vertexAt runs, which must append exactly one vertex per call or the index
  // arithmetic below goes wrong.
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) vertexAt(column, row);
  }
  const auto stride = static_cast<std::uint32_t>(columns + 1);
  for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(rows); ++row) {
    for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(columns); ++column) {
      // Two triangles per cell. With 2 columns the stride is 3, so the cell at row 1, column 0 has
      // a = first + 3, b = first + 4, c = first + 6 and d = first + 7.
      const std::uint32_t a = first + row * stride + column, b = a + 1, c = a + stride, d = c + 1;
      mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
    }
  }
}

}  // namespace

MeshData BoxMeshData() {
  MeshData mesh;
  const float h = 0.5f;
  // Faces share no vertices, since a corner needs a different normal on each of its three faces:
  // 24 vertices and 36 indices in all.
  AddFace(mesh, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});  // front (facing -z)
  AddFace(mesh, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});    // back
  AddFace(mesh, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});  // left
  AddFace(mesh, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});    // right
  AddFace(mesh, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});    // top
  AddFace(mesh, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});  // bottom
  return mesh;
}

MeshData SphereMeshData(int segments, int rings) {
  // Counts out of range are clamped, not refused: 0 segments becomes 3, which also keeps the
  // divisions below from dividing by zero.
  segments = std::clamp(segments, 3, 512);
  rings = std::clamp(rings, 2, 512);
  MeshData mesh;
  AddGrid(mesh, segments, rings, [&](int column, int row) {
    // The first and last columns share positions but have u = 0 and u = 1, so the texture does not
    // run backwards across the seam.
    const float u = static_cast<float>(column) / segments, v = static_cast<float>(row) / rings;
    const float theta = u * 2 * kPi, phi = v * kPi;  // phi from the south pole up
    const Vector3 normal(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
    AddVertex(mesh, normal * 0.5f, normal, {u, v});
  });
  return mesh;
}

MeshData CylinderMeshData(int segments) {
  segments = std::clamp(segments, 3, 512);
  MeshData mesh;
  AddGrid(mesh, segments, 1, [&](int column, int row) {
    const float u = static_cast<float>(column) / segments, theta = u * 2 * kPi;
    const Vector3 normal(std::cos(theta), 0, std::sin(theta));
    AddVertex(mesh, Vector3(normal.x * 0.5f, row == 0 ? -1.0f : 1.0f, normal.z * 0.5f), normal,
              {u, static_cast<float>(row)});
  });
  // The caps need their own rim vertices because their normals point along y. With 24 segments the
  // side takes vertices 0 to 49, the first centre is 50 and its rim is 51 to 75.
  for (float y : {-1.0f, 1.0f}) {
    const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    const Vector3 normal(0, y, 0);
    AddVertex(mesh, {0, y, 0}, normal, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
      const float theta = static_cast<float>(i) / segments * 2 * kPi;
      const float c = std::cos(theta), s = std::sin(theta);
      AddVertex(mesh, {c * 0.5f, y, s * 0.5f}, normal, {0.5f + c * 0.5f, 0.5f + s * 0.5f});
      // Rim point i sits at centre + i + 1 and forms a triangle with the point before it; i = 0
      // has none.
      if (i > 0) mesh.indices.insert(mesh.indices.end(), {centre, centre + i, centre + i + 1});
    }
  }
  return mesh;
}

MeshData PlaneMeshData(int cells) {
  cells = std::clamp(cells, 1, 512);
  MeshData mesh;
  AddGrid(mesh, cells, cells, [&](int column, int row) {
    const float u = static_cast<float>(column) / cells, v = static_cast<float>(row) / cells;
    // Maps 0..1 to -5..5: with 10 cells, column 3 has u = 0.3 and x = -2.
    AddVertex(mesh, {(u - 0.5f) * 10, 0, (v - 0.5f) * 10}, {0, 1, 0}, {u, v});
  });
  return mesh;
}

MeshData QuadMeshData() {
  MeshData mesh;
  AddFace(mesh, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  return mesh;
}

std::optional<MeshData> PrimitiveMeshData(const std::string& name) {
  const std::string kind = name.starts_with("primitive:") ? name.substr(10) : name;
  if (kind == "box") return BoxMeshData();
  if (kind == "sphere") return SphereMeshData();
  if (kind == "cylinder") return CylinderMeshData();
  if (kind == "plane") return PlaneMeshData();
  if (kind == "quad") return QuadMeshData();
  return std::nullopt;
}

}  // namespace engine
