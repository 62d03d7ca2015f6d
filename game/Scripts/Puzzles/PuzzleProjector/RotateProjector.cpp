/*
 * Turns pointer drags into yaw and limited pitch. A press records the pointer position, and each
 * held frame applies the movement since the last one, then rebuilds the pose from clamped angles.
 * Frames with a screw moving, a collision or a collider under the pointer are skipped whole.
 */
#include "game/Scripts/Puzzles/PuzzleProjector/RotateProjector.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/space/Rotation.h"
#include "game/Scripts/Puzzles/PuzzleProjector/ScrewManager.h"

void RotateProjector::OnFrame() {
  engine::RaycastHit hit;
  if (*ScrewManager::isScrewMoving || isColliding ||
      engine::Physics::RaycastFromScreen(engine::Input::PointerPosition(), hit))
    return;
  const engine::Vector2 pointer = engine::Input::PointerPosition();
  if (engine::Input::ButtonPressed("Fire1")) {
    isRotating = true;
    // Makes the first held frame's movement 0, so the object does not jump to the pointer.
    lastMousePosition = {pointer.x, pointer.y, 0};
  }
  if (isRotating && engine::Input::ButtonHeld("Fire1")) {
    const float dx = pointer.x - lastMousePosition.x;
    const float dy = pointer.y - lastMousePosition.y;
    engine::Transform& place = transform();
    const engine::Vector3 before = place.eulerAngles();
    place.Rotate(engine::kWorldUp, -dx * rotationSpeedY, engine::RotationSpace::World);
    // Tilted past the vertical, the same drag reads the other way round.
    const float a = before.x > 90 && before.x < 270 ? -dy : dy;
    place.Rotate(engine::kWorldRight, a * rotationSpeedX, engine::RotationSpace::World);
    const engine::Vector3 after = place.eulerAngles();
    // Angles above 180 are made negative before the clamp: 340 becomes -20 and stays, while 320
    // becomes -40 and is held at -30.
    const float pitch = std::clamp(after.x > 180 ? after.x - 360 : after.x, -maxTilt, maxTilt);
    // The two world-space turns can build up roll, so it is set back to 0 here.
    place.SetEulerAngles({pitch, after.y, 0});
    lastMousePosition = {pointer.x, pointer.y, 0};
  }
  if (engine::Input::ButtonReleased("Fire1")) isRotating = false;
}

void RotateProjector::OnCollisionBegin(engine::Collider&) { isColliding = true; }

void RotateProjector::OnCollisionEnd(engine::Collider&) { isColliding = false; }
