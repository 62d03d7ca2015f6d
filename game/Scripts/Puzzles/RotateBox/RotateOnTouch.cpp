/*
 * Turns a puzzle piece in quarter turns and tests for the solution after each. OnFrame may start a
 * turn, which fixes targetRotation and sets isRotating; AdvanceTurn then moves toward that target
 * frame by frame, snaps onto it, clears the flag and runs CheckPuzzleComplete. Pieces that list
 * the same sections count as one box, so BoxAlreadySolved searches the scene before EndPuzzle is
 * called.
 */
#include "game/Scripts/Puzzles/RotateBox/RotateOnTouch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/FieldChecker.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/space/Euler.h"
#include "engine/space/Rotation.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"

namespace {

// Degrees between two unit rotations; 0 once their dot product is within 1e-6 of one.
float AngleBetweenRotations(engine::Quaternion a, engine::Quaternion b) {
  // The absolute value is taken because q and -q are the same rotation; the cap at 1 keeps
  // rounding from pushing acos out of its domain.
  const float d = std::min(std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z), 1.0f);
  if (d > 0.999999f) return 0;
  return 2.0f * std::acos(d) * 57.29578f;
}

// The cutoff above already reads anything under about 0.16 degrees (2 acos 0.999999) as 0, so in
// practice a turn arrives when that cutoff is reached.
constexpr float kArrivedDegrees = 0.1f;

}  // namespace

void RotateOnTouch::CheckFields(engine::FieldChecker& checker) const {
  for (std::size_t i = 0; i < sections.size(); ++i)
    if (!sections[i].WasSet())
      checker.Report("sections/" + std::to_string(i), "a section entry must name an object (\"@id\")");
  if (rotateSounds.size() < AudioManager::shuffleListLimits.minCount)
    checker.Report("rotateSounds", "a shuffled turn sound needs at least 2 clips, the list holds " +
                                       std::to_string(rotateSounds.size()));
}

void RotateOnTouch::OnFrame() {
  if (engine::Input::ButtonHeld(engine::kPrimaryButton)) StartTurnIfHeldOnObject();
  if (isRotating) AdvanceTurn();
}

void RotateOnTouch::StartTurnIfHeldOnObject() {
  engine::RaycastHit hit;
  if (!engine::Physics::RaycastFromScreen(engine::Input::PointerPosition(), hit)) return;
  if (hit.object != &object() || isRotating) return;
  isRotating = true;
  engine::Vector3 euler = engine::EulerFromQuaternion(transform().rotation());
  euler.y += 90;
  targetRotation = engine::QuaternionFromEuler(euler);
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFXShuffle(rotateSounds);
}

void RotateOnTouch::AdvanceTurn() {
  const engine::Quaternion current = transform().rotation();
  const float angle = AngleBetweenRotations(current, targetRotation);
  // At 200 degrees per second and a 0.02 s frame, step is 4: with 90 degrees left the slerp factor
  // is 4/90, then 4/86, which keeps the speed even. The cap at 1 prevents overshoot, and an angle
  // of 0 skips the division.
  const float step = rotationSpeed * engine::Time::DeltaTime();
  transform().SetRotation(angle == 0 ? targetRotation
                                     : engine::SlerpUnclamped(current, targetRotation, std::min(1.0f, step / angle)));
  if (AngleBetweenRotations(transform().rotation(), targetRotation) >= kArrivedDegrees) return;
  // Snapping removes the leftover angle, so the errors of successive turns do not add up.
  transform().SetRotation(targetRotation);
  isRotating = false;
  CheckPuzzleComplete();
}

void RotateOnTouch::CheckPuzzleComplete() {
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (!sections[i]) return ReportEmpty("sections[" + std::to_string(i) + "]");
    const float yaw = engine::EulerFromQuaternion(sections[i]->transform().rotation()).y;
    if (std::fabs(yaw) > solvedYaw) return;
  }
  // Turns after the end (while the display object shows, or of another piece of the same box)
  // find it solved again; the box ends once.
  if (!BoxAlreadySolved()) EndPuzzle();
}

bool RotateOnTouch::BoxAlreadySolved() const {
  const auto sameSections = [this](const RotateOnTouch& other) {
    if (other.sections.size() != sections.size()) return false;
    // Compares by object and position: the same sections in another order count as a different
    // box.
    for (std::size_t i = 0; i < sections.size(); ++i)
      if (other.sections[i].Get() != sections[i].Get()) return false;
    return true;
  };
  for (RotateOnTouch* piece : object().scene().ComponentsOfType<RotateOnTouch>())
    if (piece->completed && (piece == this || sameSections(*piece))) return true;
  return false;
}

void RotateOnTouch::InitPuzzle() { Puzzle::InitPuzzle(); }

// Left empty: the solution test runs from AdvanceTurn through CheckPuzzleComplete.
void RotateOnTouch::CheckPuzzleCompleted() {}

void RotateOnTouch::EndPuzzle() {
  Puzzle::EndPuzzle();
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->StartHighlights();
}
