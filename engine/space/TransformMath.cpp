/*
 * Converts points, directions and whole placements between a frame's local space and the space it
 * sits in. Going out applies scale, rotation, then position; coming back undoes them in reverse
 * order, with the conjugate serving as the inverse rotation, which holds only for unit
 * quaternions. ComposeWorld and LocalFromWorld build on the same point conversions.
 */
#include "engine/space/TransformMath.h"

#include <cmath>

namespace engine {
namespace {

// Zero, infinity and NaN give 0, so a flattened axis yields 0 instead of a division by zero.
float SafeReciprocal(float value) { return value != 0.0f && std::isfinite(value) ? 1.0f / value : 0.0f; }

Vector3 SafeReciprocal(Vector3 v) { return {SafeReciprocal(v.x), SafeReciprocal(v.y), SafeReciprocal(v.z)}; }

}  // namespace

Matrix4 Placement::ToMatrix() const {
  Matrix4 matrix = glm::mat4_cast(rotation);
  // Scaling columns, not rows, makes scale act before rotation, as in TransformPoint.
  matrix[0] *= scale.x;
  matrix[1] *= scale.y;
  matrix[2] *= scale.z;
  matrix[3] = Vector4(position, 1);
  return matrix;
}

Vector3 TransformPoint(const Placement& frame, Vector3 localPoint) {
  return frame.position + frame.rotation * (frame.scale * localPoint);
}

Vector3 InverseTransformPoint(const Placement& frame, Vector3 point) {
  return (glm::conjugate(frame.rotation) * (point - frame.position)) * SafeReciprocal(frame.scale);
}

Vector3 TransformDirection(const Placement& frame, Vector3 localDirection) { return frame.rotation * localDirection; }

Vector3 InverseTransformDirection(const Placement& frame, Vector3 direction) {
  return glm::conjugate(frame.rotation) * direction;
}

Vector3 TransformPoint(const Matrix4& localToWorld, Vector3 localPoint) {
  return Vector3(localToWorld * Vector4(localPoint, 1));
}

Vector3 InverseTransformPoint(const Matrix4& localToWorld, Vector3 worldPoint) {
  const Vector3 offset = worldPoint - Vector3(localToWorld[3]);
  const glm::mat3 basis(localToWorld);
  const float determinant = glm::determinant(basis);
  // The negated test also catches NaN. A uniform scale of 0.001 has determinant 1e-9 and still
  // inverts.
  if (!(std::abs(determinant) > 1e-18f) || !std::isfinite(determinant)) return offset;
  return glm::inverse(basis) * offset;
}

Placement ComposeWorld(const Placement& parentWorld, const Placement& local) {
  Placement world;
  world.position = TransformPoint(parentWorld, local.position);
  // Renormalising stops rounding errors from building up along a deep chain of parents.
  world.rotation = glm::normalize(parentWorld.rotation * local.rotation);
  world.scale = parentWorld.scale * local.scale;
  return world;
}

Placement LocalFromWorld(const Placement& parentWorld, const Placement& world) {
  Placement local;
  local.position = InverseTransformPoint(parentWorld, world.position);
  local.rotation = glm::normalize(glm::conjugate(parentWorld.rotation) * world.rotation);
  local.scale = world.scale * SafeReciprocal(parentWorld.scale);
  return local;
}

}  // namespace engine
