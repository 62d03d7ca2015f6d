#include "engine/space/Euler.h"

#include <cmath>

namespace engine {
namespace {

// Conversions run in double so that a float rotation reads back to float precision.
constexpr double kDegreesPerRadian = 57.295779513082320876798;

// Readings this close below a whole turn are float noise around 0.
constexpr double kWholeTurnSnap = 1e-3;

// cos(x) below this counts as a gimbal pole. Rotations written with x = 90 exactly land near
// 1e-7 after float rounding; the y/z split error this folding adds stays below 0.001 degrees.
constexpr double kGimbalCosine = 1e-5;

struct SinCos {
  double sin;
  double cos;
};

// Exact at every multiple of 90 degrees: reduce to [-45, 45] and pick the quadrant.
SinCos SinCosDegrees(double degrees) {
  if (!std::isfinite(degrees)) degrees = 0;
  const double reduced = std::remainder(degrees, 360.0);
  const double quadrant = std::nearbyint(reduced / 90.0);
  const double rest = (reduced - quadrant * 90.0) / kDegreesPerRadian;
  const double s = std::sin(rest), c = std::cos(rest);
  switch (static_cast<int>(quadrant) & 3) {
    case 1: return {c, -s};
    case 2: return {-s, -c};
    case 3: return {-c, s};
    default: return {s, c};
  }
}

glm::dquat HalfTurnAbout(double degrees, int axis) {
  const SinCos half = SinCosDegrees(degrees / 2);
  glm::dquat q(half.cos, 0, 0, 0);
  q[axis] = half.sin;
  return q;
}

double Wrap360(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  if (wrapped >= 360.0 - kWholeTurnSnap) wrapped = 0;
  return wrapped + 0.0;  // turns -0 into +0
}

}  // namespace

Quaternion QuaternionFromEuler(Vector3 degrees) {
  const glm::dquat q = HalfTurnAbout(degrees.y, 1) * HalfTurnAbout(degrees.x, 0) * HalfTurnAbout(degrees.z, 2);
  return Quaternion(static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z));
}

Vector3 EulerFromQuaternion(Quaternion rotation) {
  glm::dquat q(rotation.w, rotation.x, rotation.y, rotation.z);
  const double length = glm::length(q);
  if (!(length > 0) || !std::isfinite(length)) return {0, 0, 0};
  q /= length;
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  // Entries of the rotation matrix M = Ry * Rx * Rz (row, column).
  const double m00 = 1 - 2 * (y * y + z * z), m02 = 2 * (x * z + w * y);
  const double m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z), m12 = 2 * (y * z - w * x);
  const double m20 = 2 * (x * z - w * y), m22 = 1 - 2 * (x * x + y * y);
  const double cosPitch = std::hypot(m10, m11);
  double pitch, yaw, roll;
  if (cosPitch < kGimbalCosine) {
    pitch = m12 < 0 ? 90.0 : -90.0;
    yaw = std::atan2(-m20, m00) * kDegreesPerRadian;
    roll = 0;
  } else {
    pitch = std::atan2(-m12, cosPitch) * kDegreesPerRadian;
    yaw = std::atan2(m02, m22) * kDegreesPerRadian;
    roll = std::atan2(m10, m11) * kDegreesPerRadian;
  }
  return {static_cast<float>(Wrap360(pitch)), static_cast<float>(Wrap360(yaw)), static_cast<float>(Wrap360(roll))};
}

float NormalizeDegrees360(float degrees) { return static_cast<float>(Wrap360(degrees)); }

}  // namespace engine
