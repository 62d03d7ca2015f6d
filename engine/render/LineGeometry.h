// The triangles of a line through world points: one quad per segment, widened sideways across
// the direction to the camera, the corners at inner points shared by the two segments
// (mitred, the mitre limited to twice the width).
#pragma once

#include <span>
#include <vector>

#include "engine/space/Math.h"

namespace engine {

struct LineVertex {
  Vector3 position;
  Vector2 texCoord;  // u along the line 0..1, v across it 0..1
};

/// Appends the vertices (two per point) and triangle indices of a line of `width` units seen
/// from `cameraPosition`. Fewer than 2 distinct points append nothing.
void BuildLine(std::span<const Vector3> points, float width, Vector3 cameraPosition, std::vector<LineVertex>& vertices,
               std::vector<std::uint32_t>& indices);
/// The same, with `distinct` as scratch storage for the points without repeats (its contents are
/// replaced), so that a caller drawing every frame keeps its storage.
void BuildLine(std::span<const Vector3> points, float width, Vector3 cameraPosition, std::vector<LineVertex>& vertices,
               std::vector<std::uint32_t>& indices, std::vector<Vector3>& distinct);

}  // namespace engine
