// Placements (position, rotation, scale) and the conversions between a parent's frame and the
// world: points, directions, and whole placements for re-parenting while keeping the world pose.
//
// A placement maps a local point p to position + rotation * (scale * p) (scale, then rotate,
// then translate). Composing placements multiplies scales component by component: exact when
// the parent's scale is uniform or the child is not turned against it, otherwise the shear the
// matrix product would carry is dropped (a "lossy" world scale). Matrices from ToMatrix() chain
// exactly and are what the renderer should multiply.
#pragma once

#include "engine/space/Math.h"

namespace engine {

struct Placement {
  Vector3 position{0, 0, 0};        // world units
  Quaternion rotation{1, 0, 0, 0};  // unit quaternion
  Vector3 scale{1, 1, 1};           // factor per own axis

  /// The local-to-parent matrix: translate * rotate * scale.
  Matrix4 ToMatrix() const;
};

/// A point given in `frame`'s local space, in the space `frame` is placed in.
Vector3 TransformPoint(const Placement& frame, Vector3 localPoint);

/// A point of the space `frame` is placed in, in `frame`'s local space (a zero scale axis gives 0 there).
Vector3 InverseTransformPoint(const Placement& frame, Vector3 point);

/// A local direction turned by `frame`'s rotation only (scale does not bend or stretch it).
Vector3 TransformDirection(const Placement& frame, Vector3 localDirection);

/// A direction turned back into `frame`'s local axes (rotation only).
Vector3 InverseTransformDirection(const Placement& frame, Vector3 direction);

/// A local point through a local-to-world matrix.
Vector3 TransformPoint(const Matrix4& localToWorld, Vector3 localPoint);

/// A world point through the inverse of a local-to-world matrix; a matrix that flattens space
/// (zero scale) gives the point's offset from the matrix origin instead.
Vector3 InverseTransformPoint(const Matrix4& localToWorld, Vector3 worldPoint);

/// The world placement of a child placed at `local` under a parent at `parentWorld`.
Placement ComposeWorld(const Placement& parentWorld, const Placement& local);

/// The local placement under `parentWorld` that keeps a child at `world` (inverse of ComposeWorld).
Placement LocalFromWorld(const Placement& parentWorld, const Placement& world);

}  // namespace engine
