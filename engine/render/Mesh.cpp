/*
 * Holds a mesh's data on the CPU and copies it into GL buffers the first time it is drawn. The
 * bounds are worked out once in the constructor, and the data is only handed out as const, so
 * bounds and buffers stay in step with it. PrimitiveMesh adds a cache, so that users of one
 * built-in shape share one mesh.
 */
#include "engine/render/Mesh.h"

#include <map>

#include "engine/mesh/MeshPrimitives.h"
#include "engine/render/Gl.h"

namespace engine {

Mesh::Mesh(MeshData data, std::string name) : name(std::move(name)), data(std::move(data)) {
  // `this->data` is the member; plain `data` is the parameter, already moved from. The early
  // return also keeps front() from being called on an empty list.
  if (this->data.positions.empty()) return;
  // Starting from a vertex rather than zero keeps the origin out of the box: x values 2 to 5 give
  // 2..5, not 0..5.
  boundsMin = boundsMax = this->data.positions.front();
  for (const Vector3& position : this->data.positions) {
    boundsMin = glm::min(boundsMin, position);
    boundsMax = glm::max(boundsMax, position);
  }
}

void Mesh::BindForDraw() {
  if (geometry.IsLive()) {
    geometry.Bind();
    return;
  }
  // Interleaved: position (3), normal (3), texture coordinate (2).
  std::vector<float> vertices;
  vertices.reserve(data.positions.size() * 8);
  // Normals and texture coordinates are read at the position's index, so both lists must be at
  // least as long as the positions.
  for (std::size_t i = 0; i < data.positions.size(); ++i) {
    const Vector3 p = data.positions[i], n = data.normals[i];
    const Vector2 t = data.texCoords[i];
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
  }
  // Must come before the uploads, which go to whichever buffers are bound.
  geometry.Make();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  // One vertex is 8 floats, 32 bytes: position at byte 0, normal at 12, texture coordinate at 24.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
  glDisableVertexAttribArray(3);  // the colour is a constant per draw
}

std::shared_ptr<Mesh> PrimitiveMesh(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Mesh>> made;
  // The prefix is 10 characters long. Dropping it lets "box" and "primitive:box" find the same
  // cached mesh.
  std::string kind = name.starts_with("primitive:") ? name.substr(10) : name;
  if (auto found = made.find(kind); found != made.end()) return found->second;
  std::optional<MeshData> data = PrimitiveMeshData(kind);
  if (!data) return nullptr;
  auto mesh = std::make_shared<Mesh>(std::move(*data), "primitive:" + kind);
  made[kind] = mesh;
  return mesh;
}

}  // namespace engine
