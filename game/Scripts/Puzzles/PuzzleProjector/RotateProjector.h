// Aims an object (the projector) by dragging over empty screen space: sideways turns it about
// the vertical, up and down tilt it within 30 degrees; the roll stays 0.
#pragma once

#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/space/Math.h"

class RotateProjector : public engine::Component {
 public:
  float rotationSpeedX = 5;  ///< Degrees of tilt per pixel of vertical pointer movement.
  float rotationSpeedY = 2;  ///< Degrees of turn per pixel of horizontal pointer movement.
  engine::Vector3 lastMousePosition{0, 0, 0};
  bool isRotating = false;
  bool isColliding = false;

  static constexpr auto fields =
      engine::Fields(engine::Designer("rotationSpeedX", &RotateProjector::rotationSpeedX),
                     engine::Designer("rotationSpeedY", &RotateProjector::rotationSpeedY),
                     engine::Runtime("lastMousePosition", &RotateProjector::lastMousePosition),
                     engine::Runtime("isRotating", &RotateProjector::isRotating),
                     engine::Runtime("isColliding", &RotateProjector::isColliding));

  /// The tilt limit, degrees either way.
  static constexpr float maxTilt = 30;

  void OnFrame() override;
  void OnCollisionBegin(engine::Collider& other) override;
  void OnCollisionEnd(engine::Collider& other) override;
};
