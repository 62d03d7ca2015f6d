// Point and number helpers: distances, straight-line moves towards a target, interpolation and
// projection onto a plane. Positions and distances are in world units.
#pragma once

#include <algorithm>

#include "engine/space/Math.h"

namespace engine {

/// `t` limited to 0..1.
inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

/// a + (b - a) * t with `t` clamped to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

/// The point a + (b - a) * t with `t` clamped to 0..1.
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }

/// The point a + (b - a) * t; `t` outside 0..1 extrapolates.
inline Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

/// Where `value` lies between a and b as a fraction clamped to 0..1; 0 when a == b.
inline float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }

/// Distance in world units between two points.
inline float Distance(Vector3 a, Vector3 b) { return glm::length(b - a); }

/// `current` moved straight towards `target` by at most `maxDistance` world units; it lands
/// exactly on `target` when that is no further away. A negative distance moves away.
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  const Vector3 toTarget = target - current;
  const float distance = glm::length(toTarget);
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + toTarget / distance * maxDistance;
}

/// `vector` with its part along `planeNormal` removed (any normal length; a zero normal changes nothing).
inline Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
  const float lengthSquared = glm::dot(planeNormal, planeNormal);
  if (!(lengthSquared > 1e-24f)) return vector;
  return vector - planeNormal * (glm::dot(vector, planeNormal) / lengthSquared);
}

}  // namespace engine
