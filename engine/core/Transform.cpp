/*
 * Holds a local placement and derives world values by walking up the parent chain on each call.
 * World setters convert their argument into the parent's space, store it as a local value and mark
 * the change. Points go through position, rotation and scale, directions through rotation alone.
 * WorldChangeStamp lets callers that keep world results notice that they are stale.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/space/Euler.h"

namespace engine {
namespace {

Vector3 SafeInverse(Vector3 scale) {
  auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  return {inv(scale.x), inv(scale.y), inv(scale.z)};
}

}  // namespace

// Stamps come from one shared counter, so the newest change in the chain is the largest: own 5 and
// parent 9 give 9.
std::uint64_t Transform::WorldChangeStamp() const {
  std::uint64_t stamp = changedAt;
  for (const SceneObject* p = owner.parent(); p; p = p->parent()) stamp = std::max(stamp, p->transform().changedAt);
  return stamp;
}

Transform* Transform::parent() const {
  SceneObject* p = owner.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetLocalRotation(Quaternion value) {
  localRot = glm::normalize(value);
  MarkChanged();
}

Vector3 Transform::localEulerAngles() const { return EulerFromQuaternion(localRot); }
void Transform::SetLocalEulerAngles(Vector3 degrees) {
  localRot = QuaternionFromEuler(degrees);
  MarkChanged();
}

Matrix4 Transform::LocalToWorld() const {
  // Applied right to left: scale, then rotate, then move.
  Matrix4 local = glm::translate(Matrix4(1), localPos) * glm::mat4_cast(localRot) * glm::scale(Matrix4(1), localScl);
  const Transform* p = parent();
  return p ? p->LocalToWorld() * local : local;
}

Matrix4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  // Expressed in the parent's space, so that position() leads back to the requested point.
  localPos = p ? p->InverseTransformPoint(world) : world;
  MarkChanged();
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRot) : localRot;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  // Takes the parent's turn off first: with the parent at 90 degrees about y, a world turn of 120
  // about y is stored as 30.
  localRot = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  MarkChanged();
}

Vector3 Transform::eulerAngles() const { return EulerFromQuaternion(rotation()); }
void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(QuaternionFromEuler(degrees)); }

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  // Multiplies axis by axis: a parent of (2, 1, 1) and a local (3, 1, 1) give (6, 1, 1).
  return p ? p->lossyScale() * localScl : localScl;
}

Vector3 Transform::forward() const { return Forward(rotation()); }
Vector3 Transform::up() const { return Up(rotation()); }
Vector3 Transform::right() const { return Right(rotation()); }

void Transform::Rotate(Vector3 eulerDegrees, RotationSpace relativeTo) {
  // A turn about the object's own axes does not depend on the parent, so it changes localRot
  // directly and must mark the change itself; the world branch leaves that to SetRotation.
  if (relativeTo == RotationSpace::Own)
    localRot = RotateAboutOwnAxes(localRot, eulerDegrees), MarkChanged();
  else
    SetRotation(RotateAboutWorldAxes(rotation(), eulerDegrees));
}

void Transform::Rotate(Vector3 axis, float degrees, RotationSpace relativeTo) {
  if (relativeTo == RotationSpace::Own)
    localRot = RotateAboutAxis(localRot, axis, degrees, RotationSpace::Own), MarkChanged();
  else
    SetRotation(RotateAboutAxis(rotation(), axis, degrees, RotationSpace::World));
}

void Transform::Translate(Vector3 delta, RotationSpace relativeTo) {
  // The delta is rotated but not scaled, so one unit along an own axis is one world unit whatever
  // the object's scale.
  SetPosition(position() + (relativeTo == RotationSpace::Own ? TransformDirection(delta) : delta));
}

// The fourth component of 1 makes the matrix's translation apply.
Vector3 Transform::TransformPoint(Vector3 local) const { return Vector3(LocalToWorld() * Vector4(local, 1)); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undo each level (parent first) so that zero scales do not poison the whole inverse.
  const Transform* p = parent();
  const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  // Reverses LocalToWorld's order: unmove, unrotate, unscale. For an unrotated root at (1, 0, 0)
  // scaled (2, 0, 1), world (5, 3, 0) becomes (4, 3, 0), then (2, 0, 0); the flattened axis reads
  // 0.
  return SafeInverse(localScl) * (glm::inverse(localRot) * (inParent - localPos));
}

Vector3 Transform::TransformDirection(Vector3 local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(Vector3 world) const { return glm::inverse(rotation()) * world; }

}  // namespace engine
