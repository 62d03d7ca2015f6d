// Rotations as unit quaternions: angles between them, interpolation, turning about own or world
// axes, and building them from axes and directions. Angles are in degrees; the world is
// left-handed (x right, y up, z forward) and a rotation's forward axis is its turned +z.
#pragma once

#include "engine/space/Math.h"

namespace engine {

/// Which axes a turn is about: the object's own (applied first, q * turn) or the world's (turn * q).
enum class RotationSpace { Own, World };

/// Angle in degrees between two unit rotations, 0 when they are within float noise of each other.
float AngleBetween(Quaternion a, Quaternion b);

/// Spherical interpolation along the shorter arc from `a` to `b`; `t` is clamped to 0..1.
Quaternion Slerp(Quaternion a, Quaternion b, float t);

/// Spherical interpolation along the shorter arc; `t` outside 0..1 extrapolates.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);

/// Normalised linear interpolation along the shorter arc; `t` is clamped to 0..1.
Quaternion Nlerp(Quaternion a, Quaternion b, float t);

/// A turn of `degrees` about `axis` (any length; a zero axis gives the identity).
Quaternion AngleAxis(float degrees, Vector3 axis);

/// `rotation` turned by Euler angles (degrees, z then x then y) about its own axes: rotation * turn.
Quaternion RotateAboutOwnAxes(Quaternion rotation, Vector3 eulerDegrees);

/// `rotation` turned by Euler angles (degrees, z then x then y) about the world axes: turn * rotation.
Quaternion RotateAboutWorldAxes(Quaternion rotation, Vector3 eulerDegrees);

/// `rotation` turned by `degrees` about `axis`, the axis read in `space`.
Quaternion RotateAboutAxis(Quaternion rotation, Vector3 axis, float degrees, RotationSpace space);

/// The rotation whose forward (+z) is `forward` and whose up is as near `up` as possible.
/// A zero `forward` gives the identity; an `up` along `forward` is replaced by the shortest turn from +z.
Quaternion LookRotation(Vector3 forward, Vector3 up = kWorldUp);

/// The shortest turn that takes direction `from` to direction `to` (identity if either is zero).
Quaternion FromToRotation(Vector3 from, Vector3 to);

/// The rotation's forward axis (turned +z), unit length.
Vector3 Forward(Quaternion rotation);

/// The rotation's up axis (turned +y), unit length.
Vector3 Up(Quaternion rotation);

/// The rotation's right axis (turned +x), unit length.
Vector3 Right(Quaternion rotation);

}  // namespace engine
