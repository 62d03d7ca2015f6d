// Physics queries for components: 3D ray casts and the 2D point query.
#pragma once

#include <limits>

#include "engine/core/Layers.h"
#include "engine/space/Math.h"
#include "engine/space/Ray.h"

namespace engine {

class Collider;
class SceneObject;

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Vector3 point{0, 0, 0};
  float distance = 0;
  Vector3 normal{0, 0, 0};
  Vector2 textureCoordinate{0, 0};  // on mesh colliders; (0, 0) elsewhere
};

class Physics {
 public:
  /// The first 3D collider the ray hits within `maxDistance` on the layers of `mask`.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      unsigned mask = Layers::kDefaultRaycastMask);
  /// The ray from the main camera through a screen point (false without a main camera).
  static bool RaycastFromScreen(Vector2 screenPoint, RaycastHit& hit, unsigned mask = Layers::kDefaultRaycastMask);
  /// The 2D polygon collider containing the world point (x, y); the one drawn on top wins:
  /// highest sorting order of its object's sprite renderer, then nearest the camera.
  static Collider* OverlapPoint(Vector2 worldPoint);
};

}  // namespace engine
