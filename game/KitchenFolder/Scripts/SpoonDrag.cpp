/*
 * Turns pointer drags into stirring. A press on the spoon stores the grab offset and the starting
 * angle, each held frame moves the spoon and passes the new angle to Turn, and a release ends the
 * drag and mutes the sound. Turn compares angles around potCenter, counts crossings of the ±180
 * line and finally sets Stired. The camera and the pot's centre are taken once on the first frame,
 * before any drag can use them.
 */
#include "game/KitchenFolder/Scripts/SpoonDrag.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/KitchenFolder/Scripts/IngredientManager.h"

void SpoonDrag::OnFirstFrame() {
  mainCamera = engine::Camera::Main();
  if (potCollider)
    potCenter = potCollider->WorldBounds().Center();
  else
    ReportEmptyOnce(reportedPot, "potCollider");
}

void SpoonDrag::OnFrame() {
  if (!ingredientManager) {
    ReportEmptyOnce(reportedManager, "ingredientManager");
  } else if (ingredientManager->allIngredients) {
    // Reported once: a spoon object destroyed while this component lives on stays destroyed.
    if (spoon)
      spoon->SetActive(true);
    else
      ReportEmptyOnce(reportedSpoon, "spoon");
  }

  engine::RaycastHit hit;
  if (engine::Input::ButtonPressed("Fire1") && CastPointerRay(hit) && hit.object == &object()) {
    // Keeps the spoon from jumping so that its origin sits under the pointer.
    offset = transform().position() - hit.point;
    dragging = true;
    // Makes the first move count from the grab position and not from the end of an earlier drag.
    previousAngle = CalculateAngle();
    if (dragSound)
      dragSound->SetMute(false);
    else
      ReportEmptyOnce(reportedSound, "dragSound");
  }

  if (engine::Input::ButtonHeld("Fire1") && dragging && CastPointerRay(hit)) {
    // Follows the pointer in x and y while z keeps the spoon's own depth.
    const engine::Vector3 target{hit.point.x + offset.x, hit.point.y + offset.y, transform().position().z};
    if (!potCollider) {
      ReportEmptyOnce(reportedPot, "potCollider");
    } else if (potCollider->WorldBounds().Contains(target)) {
      transform().SetPosition(target);
      Turn();
    }
  }

  if (engine::Input::ButtonReleased("Fire1")) {
    dragging = false;
    if (dragSound)
      dragSound->SetMute(true);
    else
      ReportEmptyOnce(reportedSound, "dragSound");
  }
}

float SpoonDrag::CalculateAngle() const {
  const engine::Vector3 position = transform().position();
  return static_cast<float>(std::atan2(position.y - potCenter.y, position.x - potCenter.x) * 180.0 / std::numbers::pi);
}

bool SpoonDrag::CastPointerRay(engine::RaycastHit& hit) {
  if (!mainCamera) {
    ReportEmptyOnce(reportedCamera, "mainCamera");
    return false;
  }
  return engine::Physics::Raycast(mainCamera->ScreenPointToRay(engine::Input::PointerPosition()), hit);
}

void SpoonDrag::Turn() {
  currentAngle = CalculateAngle();
  float difference = currentAngle - previousAngle;
  // Brings the difference into 0 to 360, and the next line into -180 to 180. From 170 to -170 the
  // raw difference is -340, which becomes 20: a small counter-clockwise move, not a long clockwise
  // one. The clamp catches float rounding at the ends.
  difference = std::clamp(difference - 360.0f * std::floor(difference / 360.0f), 0.0f, 360.0f);
  if (difference > 180.0f) difference -= 360.0f;
  angleDifference = difference;
  if (angleDifference == 0) return;

  const bool counterClockwise = angleDifference > 0;
  engine::Log::Info(counterClockwise ? "Girando  izquierdas" : "Girando  derechas");
  // Turning one way, the angle jumps the other way only where the spoon crosses the ±180 line.
  const bool passedLine = counterClockwise ? currentAngle < previousAngle : currentAngle > previousAngle;
  // In that example the angle fell from 170 to -170 while turning counter-clockwise, so the line
  // was passed. completedCircle then blocks another count until a move that doesn't cross, so
  // rocking straight back over the line adds nothing.
  if (passedLine && !completedCircle) {
    completedCircle = true;
    ++fullRotations;
    engine::Log::Info("Completed a circle. Total: " + std::to_string(fullRotations));
  } else if (!passedLine) {
    completedCircle = false;
  }
  previousAngle = currentAngle;
  if (fullRotations >= kTurnsToStir) {
    engine::Log::Info(counterClockwise ? "Stirred" : "StirredRight");
    // Starts the next count from zero, while Stired is left set.
    fullRotations = 0;
    Stired = true;
  }
}
