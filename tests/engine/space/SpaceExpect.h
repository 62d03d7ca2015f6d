// Comparisons for space tests: vectors within a distance, angles modulo whole turns, and
// rotations within a number of degrees of each other.
#pragma once

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/space/Math.h"

// Printers found by argument lookup, so failing expectations show the values.
namespace glm {

inline std::ostream& operator<<(std::ostream& out, const vec3& v) {
  return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline std::ostream& operator<<(std::ostream& out, const quat& q) {
  return out << "quat(w " << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}

}  // namespace glm

namespace spacetest {

using engine::Quaternion;
using engine::Vector3;

/// The smaller distance in degrees between two angles around the circle.
inline double DegreesApart(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

/// Degrees of the turn that takes `a` to `b`, measured in double so that tiny turns show.
inline double TurnBetween(Quaternion a, Quaternion b) {
  glm::dquat da(a.w, a.x, a.y, a.z), db(b.w, b.x, b.y, b.z);
  const glm::dquat relative = glm::conjugate(da / glm::length(da)) * (db / glm::length(db));
  const double sine = glm::length(glm::dvec3(relative.x, relative.y, relative.z));
  return 2 * std::atan2(sine, std::abs(relative.w)) * 57.29577951308232;
}

inline testing::AssertionResult VectorNear(Vector3 expected, Vector3 actual, float tolerance) {
  if (glm::length(expected - actual) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "expected " << expected << " got " << actual;
}

inline testing::AssertionResult AnglesNear(Vector3 expected, Vector3 actual, double tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (DegreesApart(expected[i], actual[i]) > tolerance)
      return testing::AssertionFailure() << "expected " << expected << " got " << actual;
  }
  return testing::AssertionSuccess();
}

inline testing::AssertionResult RotationNear(Quaternion expected, Quaternion actual, double degrees) {
  const double apart = TurnBetween(expected, actual);
  if (apart <= degrees) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "rotations " << apart << " degrees apart";
}

}  // namespace spacetest
