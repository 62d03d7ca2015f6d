// Euler angles: three angles in degrees applied about z, then x, then y.
// Read back, each angle lies in [0, 360).
#pragma once

#include "engine/space/Math.h"

namespace engine {

/// The rotation that turns about z, then x, then y by the given degrees.
Quaternion QuaternionFromEuler(Vector3 degrees);

/// The Euler angles (degrees, each in [0, 360)) of a rotation.
Vector3 EulerFromQuaternion(Quaternion rotation);

}  // namespace engine
