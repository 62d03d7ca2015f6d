/*
 * Turns a polyline into a flat strip of triangles that faces the camera. Each distinct point
 * becomes two vertices, one on either side of the line, and each segment two triangles. Output is
 * appended, so several lines can share the same buffers.
 */
#include "engine/render/LineGeometry.h"

#include <cmath>

namespace engine {
namespace {

// The unit vector across segment direction `along`, perpendicular to the view at `point`.
Vector3 Across(Vector3 along, Vector3 point, Vector3 cameraPosition) {
  Vector3 side = glm::cross(along, cameraPosition - point);
  // A segment pointing straight at the camera gives no cross product. The y axis stands in, then
  // the x axis; no segment is parallel to both.
  if (glm::length(side) < 1e-6f) side = glm::cross(along, Vector3(0, 1, 0));
  if (glm::length(side) < 1e-6f) side = glm::cross(along, Vector3(1, 0, 0));
  return glm::normalize(side);
}

}  // namespace

void BuildLine(std::span<const Vector3> points, float width, Vector3 cameraPosition, std::vector<LineVertex>& vertices,
               std::vector<std::uint32_t>& indices) {
  std::vector<Vector3> distinct;
  BuildLine(points, width, cameraPosition, vertices, indices, distinct);
}

void BuildLine(std::span<const Vector3> points, float width, Vector3 cameraPosition, std::vector<LineVertex>& vertices,
               std::vector<std::uint32_t>& indices, std::vector<Vector3>& distinct) {
  distinct.clear();  // the points without repeats, which have no direction
  for (const Vector3& point : points) {
    if (distinct.empty() || glm::length(point - distinct.back()) > 1e-6f) distinct.push_back(point);
  }
  // Two distinct points also keep total above zero for the division below. A NaN width is refused
  // too.
  if (distinct.size() < 2 || !(width > 0)) return;
  float total = 0;
  for (std::size_t i = 1; i < distinct.size(); ++i) total += glm::length(distinct[i] - distinct[i - 1]);
  const auto first = static_cast<std::uint32_t>(vertices.size());
  const float half = width / 2;
  float travelled = 0;
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    const Vector3 in = i > 0 ? glm::normalize(distinct[i] - distinct[i - 1]) : Vector3(0);
    const Vector3 out = i + 1 < distinct.size() ? glm::normalize(distinct[i + 1] - distinct[i]) : Vector3(0);
    Vector3 side = Across(i == 0 ? out : in, distinct[i], cameraPosition);
    float scale = 1;
    if (i > 0 && i + 1 < distinct.size()) {
      const Vector3 sideOut = Across(out, distinct[i], cameraPosition);
      const Vector3 mitre = side + sideOut;
      if (glm::length(mitre) > 1e-4f) {
        const Vector3 unit = glm::normalize(mitre);
        // At a right-angle turn the dot is about 0.707, so the scale is about 1.414, which keeps
        // the strip's width through the corner. The cap of 2 stops sharp corners from spiking.
        scale = std::min(1.0f / std::max(glm::dot(unit, side), 1e-4f), 2.0f);
        side = unit;
      }
    }
    if (i > 0) travelled += glm::length(distinct[i] - distinct[i - 1]);
    const float u = travelled / total;
    vertices.push_back({distinct[i] - side * half * scale, {u, 0}});
    vertices.push_back({distinct[i] + side * half * scale, {u, 1}});
  }
  for (std::uint32_t i = 0; i + 1 < distinct.size(); ++i) {
    const std::uint32_t a = first + i * 2;
    // With first 0, segment 0 gives triangles 0, 1, 3 and 0, 3, 2.
    indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

}  // namespace engine
