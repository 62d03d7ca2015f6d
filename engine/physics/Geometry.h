// Pure geometric tests used by the collision world: a point in a 2D polygon, rays against spheres,
// oriented boxes and triangles, overlaps between boxes and spheres, and the axis-aligned bounds of
// each shape. Everything is in world units; no state.
#pragma once

#include <optional>
#include <span>

#include "engine/physics/Bounds.h"
#include "engine/space/Math.h"
#include "engine/space/Ray.h"

namespace engine {

struct Sphere {
  Vector3 center{0, 0, 0};
  float radius = 0.5f;
};

/// A box turned by `rotation` about its centre; `halfExtents` along its own axes.
struct OrientedBox {
  Vector3 center{0, 0, 0};
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};
  Quaternion rotation{1, 0, 0, 0};
};

/// Where a ray meets a surface: `distance` is the ray parameter (world units for a unit direction),
/// `normal` is the unit outward normal there.
struct SurfaceHit {
  float distance = 0;
  Vector3 normal{0, 0, 0};
};

/// Where a ray meets a triangle: the ray parameter and the weights of the three corners (weights.x
/// for a, .y for b, .z for c; they sum to 1).
struct TriangleHit {
  float distance = 0;
  Vector3 weights{0, 0, 0};
};

/// Even-odd test of `point` against a simple polygon (convex or concave, either winding). Points on
/// an edge or a corner count as inside. Fewer than three corners: never inside.
bool PolygonContains(std::span<const Vector2> polygon, Vector2 point);

/// The first point at or after the ray origin where the ray enters the sphere. A ray that starts
/// inside the sphere does not hit it. `ray.direction` must be unit length.
std::optional<SurfaceHit> IntersectRaySphere(const Ray& ray, const Sphere& sphere);

/// The first point at or after the ray origin where the ray enters the box; the normal is that of
/// the face entered. A ray that starts inside the box does not hit it. Any direction length: the
/// distance is then in multiples of the direction.
std::optional<SurfaceHit> IntersectRayBox(const Ray& ray, const OrientedBox& box);

/// Two-sided ray/triangle test (edges and corners included). Any direction length: the distance is
/// in multiples of the direction. Rays in the triangle's plane miss.
std::optional<TriangleHit> IntersectRayTriangle(const Ray& ray, Vector3 a, Vector3 b, Vector3 c);

/// Separating-axis test; touching boxes overlap.
bool BoxesOverlap(const OrientedBox& first, const OrientedBox& second);
/// Touching counts as overlapping.
bool SphereOverlapsBox(const Sphere& sphere, const OrientedBox& box);
/// Touching counts as overlapping.
bool SpheresOverlap(const Sphere& first, const Sphere& second);

/// World axis-aligned bounds.
Bounds BoundsOf(const Sphere& sphere);
Bounds BoundsOf(const OrientedBox& box);
/// Bounds of a set of points; empty bounds at the origin for no points.
Bounds BoundsOf(std::span<const Vector3> points);

}  // namespace engine
