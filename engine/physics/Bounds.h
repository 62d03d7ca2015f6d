// Axis-aligned bounding boxes in world units: what a collider reports as its bounding box, and what
// the collision world's broad phase sorts.
#pragma once

#include "engine/space/Math.h"

namespace engine {

struct Bounds {
  Vector3 min{0, 0, 0};
  Vector3 max{0, 0, 0};

  /// The box's middle point.
  Vector3 Center() const { return (min + max) * 0.5f; }
  /// Edge lengths along x, y and z.
  Vector3 Size() const { return max - min; }
  /// Half the edge lengths.
  Vector3 Extents() const { return (max - min) * 0.5f; }

  /// True when `point` lies inside or on the surface.
  bool Contains(Vector3 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
  }

  /// True when the two boxes share at least one point (touching counts).
  bool Overlaps(const Bounds& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
  }
};

}  // namespace engine
