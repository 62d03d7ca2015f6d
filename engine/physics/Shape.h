// What the collision world stores per shape: a generational handle, the shape's pose in the world,
// and its geometry (box, sphere, triangle mesh, or 2D polygon). The world knows nothing of scene
// objects; `owner` is an opaque number that whoever registered the shape maps back.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "engine/space/Math.h"

namespace engine {

/// Names one shape of a collision world. A removed shape's handle stays dead: its slot may be
/// reused, but with a new generation. The default handle names nothing.
struct ShapeHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation

  bool IsNull() const { return generation == 0; }
  friend bool operator==(const ShapeHandle&, const ShapeHandle&) = default;
};

/// World placement: local point p maps to position + rotation * (scale * p).
struct Pose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
};

/// A box of edge lengths `size` around the local point `center`.
struct BoxShape {
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};
};

/// A sphere; its world radius is `radius` times the largest absolute scale component.
struct SphereShape {
  Vector3 center{0, 0, 0};
  float radius = 0.5f;
};

/// Indexed triangles in local space. `textureCoordinates` is either empty or one per position.
/// Triangles naming a position out of range are ignored.
struct TriangleMesh {
  std::vector<Vector3> positions;
  std::vector<Vector2> textureCoordinates;
  std::vector<std::uint32_t> indices;  // three per triangle
};

/// A triangle mesh, hit by rays triangle by triangle (two-sided) and overlapping others by its
/// oriented local bounds.
struct MeshShape {
  std::shared_ptr<const TriangleMesh> mesh;
};

/// A simple polygon in the local x-y plane, used only by 2D point queries. When polygons overlap,
/// the higher `sortingOrder` wins, then the smaller `distanceToCamera` (world units).
struct PolygonShape {
  std::vector<Vector2> points;
  int sortingOrder = 0;
  float distanceToCamera = 0;
};

using ShapeGeometry = std::variant<BoxShape, SphereShape, MeshShape, PolygonShape>;

struct ShapeDefinition {
  std::uint64_t owner = 0;  // opaque to the world; reported back in hits and events
  std::uint64_t group = 0;  // shapes sharing a non-zero group never pair (one object's colliders)
  int layer = 0;            // 0 to 31
  bool enabled = true;      // disabled shapes are never hit and never overlap
  bool isTrigger = false;
  bool wantsCollisionEvents = false;  // solid pairs with such a shape report begin and end
  Pose pose;
  ShapeGeometry geometry = BoxShape{};
};

}  // namespace engine
