/*
 * Turns a sideways swipe into a smooth half turn of the radio. OnFrame tracks the press, the
 * movement and the release, FlipRadio starts the turn with its sound, and SmoothRotate moves the
 * radio frame by frame. The turn's end is kept in members, so OnFrame can finish a turn whose
 * sequence was cut short.
 */
#include "game/Scripts/Puzzles/Radio/RadioMove.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/space/Rotation.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/GameManager.h"

namespace {
// The current frame's duration, kept in double so that the elapsed time adds up exactly.
double FrameSeconds() {
  const engine::Clock* clock = engine::Time::Current();
  return clock ? clock->FrameTime() : 0.0;
}
}  // namespace

void RadioMove::OnFirstFrame() { mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main()); }

void RadioMove::OnFrame() {
  if (turnUnfinished && RunningSequenceCount() == 0) {
    turnUnfinished = false;
    if (radio) radio->transform().SetRotation(latestTarget);
  }
  const engine::Vector2 pointer = engine::Input::PointerPosition();
  if (engine::Input::ButtonPressed("Fire1")) {
    if (IsRaycastHittingObject()) return;
    isDragging = true;
    dragStartPosition = pointer;
  }
  if (engine::Input::ButtonHeld("Fire1") && isDragging) {
    const engine::Vector2 moved = pointer - dragStartPosition;
    // The length counts movement in both axes, while x alone picks the direction: a move of (30,
    // 45) is about 54 pixels long and turns by 180, but (0, 60) ends the swipe without a turn.
    if (glm::length(moved) > kSwipeThreshold) {
      if (moved.x > 0)
        FlipRadio(180);
      else if (moved.x < 0)
        FlipRadio(-180);
      // One press gives at most one turn, however far the pointer travels on.
      isDragging = false;
    }
  }
  if (engine::Input::ButtonReleased("Fire1")) isDragging = false;
}

// Without a camera there is no ray to cast; the press then counts as one on a collider, so
// that it never turns the radio.
bool RadioMove::IsRaycastHittingObject() {
  if (!mainCamera) {
    ReportEmpty("mainCamera");
    return true;
  }
  engine::RaycastHit hit;
  return engine::Physics::Raycast(mainCamera->ScreenPointToRay(engine::Input::PointerPosition()), hit);
}

void RadioMove::FlipRadio(float angle) {
  if (!radio) return ReportEmpty("radio");
  StartSequence(SmoothRotate(angle));
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFX(rotateSound);
}

engine::Sequence RadioMove::SmoothRotate(float angle) {
  // The sequence keeps its own reference, so a later change of the radio field cannot redirect a
  // running turn.
  const engine::Ref<engine::SceneObject> turned = radio;
  double elapsed = 0;
  const engine::Quaternion initial = turned->transform().rotation();
  const engine::Quaternion target = initial * engine::AngleAxis(angle, engine::kWorldUp);
  latestTarget = target;
  turnUnfinished = true;
  while (elapsed < kTurnSeconds) {
    if (!turned) co_return;  // the radio was destroyed mid-turn
    // With frames of 0.125 s the fractions are 0, 0.25, 0.5 and 0.75; the loop then ends, and the
    // exact target is set after it.
    turned->transform().SetRotation(engine::Slerp(initial, target, static_cast<float>(elapsed / kTurnSeconds)));
    elapsed += FrameSeconds();
    co_await engine::NextFrame();
  }
  if (turned) turned->transform().SetRotation(target);
  // If a newer turn has set another target meanwhile, the flag is left for that turn to clear.
  if (latestTarget == target) turnUnfinished = false;
}
