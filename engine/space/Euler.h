// Euler angles: three angles in degrees, applied about z, then x, then y (world axes), so that
// QuaternionFromEuler({x, y, z}) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
//
// Read back, each angle lies in [0, 360) and x lies in [0, 90] or [270, 360). Near a whole turn
// a reading within 0.001 degrees below 360 reads 0, so float noise never shows as 359.9999.
// At the gimbal poles (x = 90 or 270) the z and y turns share one axis: there z reads 0 and
// y carries the combined turn, so every reading is deterministic and writes back the same rotation.
#pragma once

#include "engine/space/Math.h"

namespace engine {

/// The rotation that turns by `degrees.z` about z, then `degrees.x` about x, then `degrees.y` about y.
/// Whole multiples of 90 degrees give exact quarter and half turns; non-finite angles count as 0.
Quaternion QuaternionFromEuler(Vector3 degrees);

/// The Euler angles (degrees, each in [0, 360)) of a rotation; a zero quaternion reads as (0, 0, 0).
Vector3 EulerFromQuaternion(Quaternion rotation);

/// `degrees` brought into [0, 360), with readings within 0.001 of 360 snapped to 0; non-finite gives 0.
float NormalizeDegrees360(float degrees);

}  // namespace engine
