// A scene object's placement: local position, rotation and scale relative to its parent,
// and the world placement derived from the parent chain.
#pragma once

#include <cstdint>

#include "engine/space/Math.h"
#include "engine/space/Rotation.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner; }
  /// The parent's transform, or nullptr for a root object.
  Transform* parent() const;

  // Local placement (relative to the parent).
  Vector3 localPosition() const { return localPos; }
  void SetLocalPosition(Vector3 value) {
    localPos = value;
    MarkChanged();
  }
  Quaternion localRotation() const { return localRot; }
  void SetLocalRotation(Quaternion value);
  Vector3 localScale() const { return localScl; }
  void SetLocalScale(Vector3 value) {
    localScl = value;
    MarkChanged();
  }
  /// Local rotation as Euler angles (degrees in [0, 360), applied z, x, y).
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(Vector3 degrees);

  // World placement.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 degrees);
  /// The world scale, ignoring any skew from rotated non-uniform parents.
  Vector3 lossyScale() const;

  /// The matrix from this object's local space to world space.
  Matrix4 LocalToWorld() const;
  Matrix4 WorldToLocal() const;

  // Axes of the object in world space (unit length).
  Vector3 forward() const;
  Vector3 up() const;
  Vector3 right() const;

  /// Turns by Euler angles (degrees) about the object's own axes or the world axes.
  void Rotate(Vector3 eulerDegrees, RotationSpace relativeTo = RotationSpace::Own);
  /// Turns by `degrees` about `axis` given in the object's own or the world space.
  void Rotate(Vector3 axis, float degrees, RotationSpace relativeTo = RotationSpace::Own);
  /// Moves by `delta` in world space (or in the object's own axes).
  void Translate(Vector3 delta, RotationSpace relativeTo = RotationSpace::Own);

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const;
  Vector3 InverseTransformDirection(Vector3 world) const;

  /// A number that grows whenever this object's world placement may have changed (its own local
  /// placement, a parent's, or its parent): caches of world poses compare it with the one they
  /// were made at. Comparable across all transforms.
  std::uint64_t WorldChangeStamp() const;
  /// Records a change of the local placement (or of the parent).
  void MarkChanged() { changedAt = ++lastChange; }

 private:
  static inline std::uint64_t lastChange = 0;
  std::uint64_t changedAt = ++lastChange;
  SceneObject& owner;
  Vector3 localPos{0, 0, 0};
  Quaternion localRot{1, 0, 0, 0};
  Vector3 localScl{1, 1, 1};
};

}  // namespace engine
