/*
 * Builds, blends and applies rotations held as unit quaternions. In a product the right factor
 * acts first, which is what separates turns about an object's own axes from turns about the
 * world's. Degenerate input, such as a zero-length axis or direction, gives the identity rather
 * than NaN, and SafeNormalize() keeps rounding errors from piling up over repeated turns.
 */
#include "engine/space/Rotation.h"

#include <algorithm>
#include <cmath>

#include "engine/space/Euler.h"

namespace engine {
namespace {

constexpr Quaternion kIdentity(1, 0, 0, 0);

// Below this length a vector has no usable direction.
constexpr float kTinyLength = 1e-12f;

// Closer than this (cosine of half the angle) the arc is straight enough for linear interpolation.
constexpr float kNearlyParallel = 0.9995f;

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// A NaN length fails the first comparison, so it ends as the identity too.
Quaternion SafeNormalize(Quaternion q) {
  const float length = glm::length(q);
  return length > kTinyLength && std::isfinite(length) ? q / length : kIdentity;
}

// `b` or `-b` (the same rotation), whichever lies on the shorter arc from `a`.
Quaternion NearSide(Quaternion a, Quaternion b) { return glm::dot(a, b) < 0 ? -b : b; }

// Blending component by component cuts across the arc and shortens the result, hence the
// normalizing. Callers pass `b` already on the near side of `a`, or the blend would take the long
// way round.
Quaternion LinearBlend(Quaternion a, Quaternion b, float t) {
  return SafeNormalize(
      Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

// Any unit vector at right angles to unit vector `v`.
Vector3 Perpendicular(Vector3 v) {
  // The helper axis must not be nearly parallel to `v`, or the cross product would vanish; world
  // right serves unless `v` lies mostly along x.
  const Vector3 other = std::abs(v.x) < 0.9f ? kWorldRight : kWorldUp;
  return glm::normalize(glm::cross(v, other));
}

}  // namespace

float AngleBetween(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as the same rotation, and the cap keeps rounding from
  // pushing acos outside its domain.
  const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  // This cosine of the half angle means about 0.16 degrees; smaller differences read as exactly 0.
  if (d > 0.999999f) return 0;
  return std::acos(d) * 2.0f * 57.29578f;
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  b = NearSide(a, b);
  const float cosHalf = std::min(glm::dot(a, b), 1.0f);
  // Here the turn is under about 3.6 degrees, and the division by `sinHalf` below would lose
  // precision or divide by zero.
  if (cosHalf > kNearlyParallel) return LinearBlend(a, b, t);
  const float half = std::acos(cosHalf);
  const float sinHalf = std::sin(half);
  // For a 90 degree turn, half is 45 degrees, and t = 0.5 weighs both ends by sin(22.5) / sin(45)
  // = 0.541. A t outside 0..1 carries on along the same arc.
  const float fromA = std::sin((1 - t) * half) / sinHalf;
  const float fromB = std::sin(t * half) / sinHalf;
  return SafeNormalize(a * fromA + b * fromB);
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion Nlerp(Quaternion a, Quaternion b, float t) { return LinearBlend(a, NearSide(a, b), Clamp01(t)); }

Quaternion AngleAxis(float degrees, Vector3 axis) {
  const float length = glm::length(axis);
  if (!(length > kTinyLength) || !std::isfinite(degrees)) return kIdentity;
  const float half = glm::radians(degrees) / 2;
  const Vector3 unit = axis / length;
  const float s = std::sin(half);
  return Quaternion(std::cos(half), unit.x * s, unit.y * s, unit.z * s);
}

Quaternion RotateAboutOwnAxes(Quaternion rotation, Vector3 eulerDegrees) {
  // As the right factor, the new turn happens before the existing rotation, so its axes are the
  // object's own.
  return SafeNormalize(rotation * QuaternionFromEuler(eulerDegrees));
}

Quaternion RotateAboutWorldAxes(Quaternion rotation, Vector3 eulerDegrees) {
  // As the left factor, the new turn happens after the existing rotation, so its axes are the
  // world's.
  return SafeNormalize(QuaternionFromEuler(eulerDegrees) * rotation);
}

Quaternion RotateAboutAxis(Quaternion rotation, Vector3 axis, float degrees, RotationSpace space) {
  const Quaternion turn = AngleAxis(degrees, axis);
  return SafeNormalize(space == RotationSpace::Own ? rotation * turn : turn * rotation);
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
  const float fromLength = glm::length(from), toLength = glm::length(to);
  if (!(fromLength > kTinyLength) || !(toLength > kTinyLength)) return kIdentity;
  from /= fromLength;
  to /= toLength;
  const float cosine = glm::dot(from, to);
  // For opposite directions both 1 + cosine and the cross product fall to about zero and leave no
  // axis, so a half turn (w = 0) about any perpendicular is used.
  if (cosine < -0.999999f) {
    const Vector3 axis = Perpendicular(from);
    return Quaternion(0, axis.x, axis.y, axis.z);
  }
  // Half-way quaternion: (1 + cos, from x to) normalised is the turn by the full angle.
  const Vector3 axis = glm::cross(from, to);
  // From x to y the cosine is 0 and the cross product (0, 0, 1), so (1, 0, 0, 1) normalizes to w =
  // z = 0.707, a 90 degree turn about z.
  return SafeNormalize(Quaternion(1 + cosine, axis.x, axis.y, axis.z));
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  const float forwardLength = glm::length(forward);
  if (!(forwardLength > kTinyLength)) return kIdentity;
  forward /= forwardLength;
  const Vector3 side = glm::cross(up, forward);
  const float sideLength = glm::length(side);
  // `up` is zero or parallel to `forward`, so it cannot fix the roll; the shortest turn from world
  // forward is taken instead.
  if (!(sideLength > 1e-6f)) return FromToRotation(kWorldForward, forward);
  const Vector3 right = side / sideLength;
  // `forward` is kept exactly, and `up` is replaced by the nearest direction at right angles to
  // it, since the matrix needs perpendicular unit columns.
  const Vector3 trueUp = glm::cross(forward, right);
  return SafeNormalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

Vector3 Forward(Quaternion rotation) { return glm::normalize(SafeNormalize(rotation) * kWorldForward); }

Vector3 Up(Quaternion rotation) { return glm::normalize(SafeNormalize(rotation) * kWorldUp); }

Vector3 Right(Quaternion rotation) { return glm::normalize(SafeNormalize(rotation) * kWorldRight); }

}  // namespace engine
