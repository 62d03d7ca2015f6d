/*
 * Answers ray, containment and overlap questions by direct float arithmetic, keeping nothing
 * between calls. The box tests work in a box's own axes, where a turned box is just a pair of
 * limits per axis; the conjugate stands in for the inverse rotation there, so quaternions must be
 * unit length. Several ray comparisons are written negated, as in !(u >= 0), so that a NaN ends as
 * a miss. The overlap tests reject only on a strict gap, which is why touching shapes count.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// How far from an edge (world units) a point still counts as on it.
constexpr float kEdgeTolerance = 1e-5f;
// Added to rotation terms so that near-parallel edges do not hide a separating axis.
constexpr float kParallelSlack = 1e-6f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The cross product is the edge length times the point's distance from the line, so the tolerance
// is scaled by the length instead of dividing. For the edge (0,0)-(4,0) and the point (2,
// 0.000005) that compares 0.00002 with 0.00004: on the edge. The tolerance works sideways only; a
// point beyond either end is rejected.
bool OnSegment(Vector2 a, Vector2 b, Vector2 point) {
  const Vector2 edge = b - a;
  const Vector2 toPoint = point - a;
  const float lengthSquared = glm::dot(edge, edge);
  if (lengthSquared == 0) return glm::dot(toPoint, toPoint) <= kEdgeTolerance * kEdgeTolerance;
  const float along = glm::dot(toPoint, edge);
  if (along < 0 || along > lengthSquared) return false;
  return std::abs(Cross(edge, toPoint)) <= kEdgeTolerance * std::sqrt(lengthSquared);
}

struct Axes {
  Vector3 axis[3];
};

// The columns of the rotation matrix are the box's local x, y and z axes in world space.
Axes AxesOf(const Quaternion& rotation) {
  const glm::mat3 m = glm::mat3_cast(rotation);
  return Axes{{m[0], m[1], m[2]}};
}

}  // namespace

bool PolygonContains(std::span<const Vector2> polygon, Vector2 point) {
  if (polygon.size() < 3) return false;
  bool inside = false;
  // j trails i by one and starts at the last corner, so the closing edge is tested too.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vector2 a = polygon[j];
    const Vector2 b = polygon[i];
    if (OnSegment(a, b, point)) return true;
    // Counting an end at exactly the point's height as not above makes a corner shared by two
    // edges count consistently, and it rules out level edges, so the division below never sees a
    // zero height. In the square (0,0) to (4,4), the point (1,2) has two edges at its height, but
    // only the one at x = 4 lies to its right: one flip, inside.
    if ((a.y > point.y) != (b.y > point.y)) {
      const float crossingX = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (point.x < crossingX) inside = !inside;
    }
  }
  return inside;
}

std::optional<SurfaceHit> IntersectRaySphere(const Ray& ray, const Sphere& sphere) {
  const Vector3 fromCenter = ray.origin - sphere.center;
  const float along = glm::dot(fromCenter, ray.direction);
  // With a unit direction the hit solves t² + 2·along·t + outside = 0. Starting 5 units before the
  // centre of a sphere of radius 1 gives along = -5, outside = 24, discriminant 1 and a distance
  // of 4.
  const float outside = glm::dot(fromCenter, fromCenter) - sphere.radius * sphere.radius;
  if (!(outside >= 0)) return std::nullopt;  // inside, or not a number
  if (along > 0) return std::nullopt;        // pointing away
  const float discriminant = along * along - outside;
  if (discriminant < 0) return std::nullopt;
  // The smaller root is the entry point; the clamp absorbs rounding just below zero when the ray
  // starts on the surface.
  const float distance = std::max(0.0f, -along - std::sqrt(discriminant));
  Vector3 normal = ray.GetPoint(distance) - sphere.center;
  const float length = glm::length(normal);
  // A sphere of zero radius has no outward direction at the hit, so the normal faces back along
  // the ray.
  normal = length > 0 ? normal / length : -ray.direction;
  return SurfaceHit{distance, normal};
}

std::optional<SurfaceHit> IntersectRayBox(const Ray& ray, const OrientedBox& box) {
  const Quaternion toLocal = glm::conjugate(box.rotation);
  const Vector3 origin = toLocal * (ray.origin - box.center);
  const Vector3 direction = toLocal * ray.direction;
  // The ray is inside the box between its latest entry and its earliest exit over the three axes.
  // With half extent 1, origin x = -3 and direction (1,0,0), the x axis gives enter = 2 and exit =
  // 4.
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const float half = box.halfExtents[axis];
    // A ray parallel to these faces must already lie between them; dividing would give 0/0 for an
    // origin exactly on a face.
    if (direction[axis] == 0) {
      if (origin[axis] < -half || origin[axis] > half) return std::nullopt;
      continue;
    }
    const float first = (-half - origin[axis]) / direction[axis];
    const float second = (half - origin[axis]) / direction[axis];
    const float nearT = std::min(first, second);
    // The strict comparison leaves the normal with the lower axis when a ray enters exactly at an
    // edge or corner.
    if (nearT > enter) {
      enter = nearT;
      enterAxis = axis;
    }
    exit = std::min(exit, std::max(first, second));
    if (!(enter <= exit)) return std::nullopt;
  }
  // enter < 0 means the origin is inside (or the box is behind): no hit either way.
  if (enterAxis < 0 || enter < 0) return std::nullopt;
  Vector3 localNormal{0, 0, 0};
  localNormal[enterAxis] = direction[enterAxis] > 0 ? -1.0f : 1.0f;
  return SurfaceHit{enter, box.rotation * localNormal};
}

// Solves for the distance and the weights u of b and v of c together; dividing by the signed
// determinant makes both sides hit. For a = (0,0,0), b = (1,0,0), c = (0,1,0) and a ray from
// (0.25, 0.25, -2) along +z, the determinant is -1, u and v are 0.25, the distance is 2 and the
// weights are (0.5, 0.25, 0.25).
std::optional<TriangleHit> IntersectRayTriangle(const Ray& ray, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 edge1 = b - a;
  const Vector3 edge2 = c - a;
  const Vector3 p = glm::cross(ray.direction, edge2);
  const float determinant = glm::dot(edge1, p);
  // Zero means the ray is parallel to the plane or the triangle has no area.
  if (determinant == 0 || !std::isfinite(determinant)) return std::nullopt;
  const float inverse = 1.0f / determinant;
  const Vector3 s = ray.origin - a;
  const float u = glm::dot(s, p) * inverse;
  if (!(u >= 0 && u <= 1)) return std::nullopt;
  const Vector3 q = glm::cross(s, edge1);
  const float v = glm::dot(ray.direction, q) * inverse;
  if (!(v >= 0 && u + v <= 1)) return std::nullopt;
  const float distance = glm::dot(edge2, q) * inverse;
  if (!(distance >= 0)) return std::nullopt;
  return TriangleHit{distance, Vector3{1 - u - v, u, v}};
}

// Tries 15 axes: three face normals of each box and the nine cross products of their edges. One
// axis with a gap proves the boxes apart; overlap is reported only after all have failed to show
// one.
bool BoxesOverlap(const OrientedBox& first, const OrientedBox& second) {
  const Axes axesA = AxesOf(first.rotation);
  const Axes axesB = AxesOf(second.rotation);
  const Vector3& a = first.halfExtents;
  const Vector3& b = second.halfExtents;
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(axesA.axis[i], axesB.axis[j]);
      // When two edges are nearly parallel their cross product is almost zero, and rounding alone
      // could look like a gap. The slack widens the reach slightly, so borderline cases lean
      // towards overlap.
      absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
    }
  }
  const Vector3 offset = second.center - first.center;
  const Vector3 t{glm::dot(offset, axesA.axis[0]), glm::dot(offset, axesA.axis[1]), glm::dot(offset, axesA.axis[2])};
  for (int i = 0; i < 3; ++i) {  // the faces of the first box
    const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
    if (std::abs(t[i]) > a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {  // the faces of the second box
    const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
    const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(distance) > ra + b[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {  // edge-edge axes: axis i of the first cross axis j of the second
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // A box's own edge i or j is perpendicular to the cross axis and adds no reach, so two half
      // extents per box suffice. The axis is not normalised, as both sides of the comparison scale
      // alike.
      const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
      const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
      const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(distance) > ra + rb) return false;
    }
  }
  return true;
}

bool SphereOverlapsBox(const Sphere& sphere, const OrientedBox& box) {
  const Vector3 local = glm::conjugate(box.rotation) * (sphere.center - box.center);
  // Clamping gives the box point nearest the sphere's centre; a centre inside the box leaves a
  // zero gap and so overlaps. Half extents must not be negative, or the limits would cross.
  const Vector3 closest = glm::clamp(local, -box.halfExtents, box.halfExtents);
  const Vector3 gap = local - closest;
  return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

bool SpheresOverlap(const Sphere& first, const Sphere& second) {
  const Vector3 gap = second.center - first.center;
  const float reach = first.radius + second.radius;
  return glm::dot(gap, gap) <= reach * reach;
}

Bounds BoundsOf(const Sphere& sphere) {
  const Vector3 reach{sphere.radius, sphere.radius, sphere.radius};
  return Bounds{sphere.center - reach, sphere.center + reach};
}

Bounds BoundsOf(const OrientedBox& box) {
  const Axes axes = AxesOf(box.rotation);
  Vector3 reach{0, 0, 0};
  // Each axis adds its absolute world components times its half extent: half extents (2,1,1)
  // turned 90 degrees about z reach (1,2,1).
  for (int i = 0; i < 3; ++i) reach += glm::abs(axes.axis[i]) * box.halfExtents[i];
  return Bounds{box.center - reach, box.center + reach};
}

Bounds BoundsOf(std::span<const Vector3> points) {
  if (points.empty()) return Bounds{};
  // Seeding with the first point keeps the origin out of the bounds unless the points span it.
  Bounds bounds{points[0], points[0]};
  for (const Vector3& point : points) {
    bounds.min = glm::min(bounds.min, point);
    bounds.max = glm::max(bounds.max, point);
  }
  return bounds;
}

}  // namespace engine
