#include "engine/space/Euler.h"

#include <cmath>

namespace engine {
namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

Quaternion AboutAxis(float degrees, Vector3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

}  // namespace

Quaternion QuaternionFromEuler(Vector3 degrees) {
  // Applied about z first, then x, then y: q = y * x * z.
  return AboutAxis(degrees.y, kWorldUp) * AboutAxis(degrees.x, kWorldRight) * AboutAxis(degrees.z, kWorldForward);
}

Vector3 EulerFromQuaternion(Quaternion q) {
  q = glm::normalize(q);
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  const float sinPitch = 2.0f * (w * x - y * z);
  float pitch, yaw, roll;
  if (std::abs(sinPitch) > 0.99999f) {
    // Gimbal lock: fold roll into yaw.
    pitch = std::copysign(90.0f, sinPitch);
    yaw = glm::degrees(std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)));
    roll = 0;
  } else {
    pitch = glm::degrees(std::asin(sinPitch));
    yaw = glm::degrees(std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)));
    roll = glm::degrees(std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)));
  }
  return {Wrap360(pitch), Wrap360(yaw), Wrap360(roll)};
}

}  // namespace engine
