// The Camera component: perspective or orthographic projection of the scene. The main camera
// is the first enabled camera on an active object tagged "MainCamera".
#pragma once

#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/space/CameraMath.h"
#include "engine/space/Ray.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float nearClip = 0.3f;
  float farClip = 1000;
  Color clearColor{0.1f, 0.1f, 0.12f, 1};

  static constexpr auto fields = Fields(
      Designer("fieldOfView", &Camera::fieldOfView, Between(1, 179)), Designer("orthographic", &Camera::orthographic),
      Designer("orthographicSize", &Camera::orthographicSize, AtLeast(0.0001)),
      Designer("near", &Camera::nearClip, AtLeast(0.0001)), Designer("far", &Camera::farClip, AtLeast(0.001)),
      Designer("clearColor", &Camera::clearColor));

  /// The main camera of the running scene, or nullptr.
  static Camera* Main();
  /// The current world's screen size in pixels (World::SetScreenSize; 1280x720 by default and
  /// outside a world).
  static Vector2 ScreenSize();

  /// This camera's view now (its object's world placement and the screen size).
  CameraView View() const;
  /// World point to screen pixels (origin bottom-left) and depth along the camera's forward axis.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Screen pixels and depth to a world point.
  Vector3 ScreenToWorldPoint(Vector3 screenAndDepth) const;
  /// The ray from the camera through a screen point.
  Ray ScreenPointToRay(Vector2 screen) const;
  /// The world point under the pointer at the depth of `objectWorldPosition`.
  Vector3 PointerWorldPoint(Vector3 objectWorldPosition, Vector2 pointer) const;
};

}  // namespace engine
