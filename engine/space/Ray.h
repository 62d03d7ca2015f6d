// A half-line in world space: where it starts and which way it goes.
// Camera picking makes rays; the physics queries cast them.
#pragma once

#include "engine/space/Math.h"

namespace engine {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length when made by the camera

  /// The point `distance` world units along the ray (origin + direction * distance).
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
