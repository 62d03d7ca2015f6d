/*
 * Runs the projector's opening and closing as frame-by-frame sequences. OnFirstFrame records where
 * the screws, cover and wheels belong; taps then start one screw removal at a time, and the last
 * removal calls OpenProjector. OnFrame also watches the insertion count and the mirror's light,
 * and starts ResetCoverAndScrews, which returns everything to the recorded places and resets the
 * counters. The flags isScrewMoving, isMoving and closingRunning keep sequences of the same kind
 * from overlapping.
 */
#include "game/Scripts/Puzzles/PuzzleProjector/ScrewManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/space/Euler.h"
#include "engine/space/Rotation.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Puzzles/PuzzleProjector/MirrorRotator.h"
#include "game/Scripts/Puzzles/Radio/RadioMove.h"

namespace {

// The projector's working pose once opened, as Euler angles.
constexpr engine::Vector3 kOpenPose{-35, -13, 10};
constexpr float kOpenTurnSeconds = 0.5f;

// Clears a flag when the sequence holding it ends, also when the sequence is cut short (its
// object deactivated or destroyed): a removal or a turn left half done must not block every
// later one.
class FlagHeld {
 public:
  explicit FlagHeld(bool& flag) : flag(flag) { flag = true; }
  FlagHeld(const FlagHeld&) = delete;
  FlagHeld& operator=(const FlagHeld&) = delete;
  ~FlagHeld() { flag = false; }

 private:
  bool& flag;
};

// A duration of 0 counts as finished, which avoids dividing by zero; 0.25 of 0.5 seconds gives
// 0.5.
float Fraction(float elapsed, float duration) {
  return duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void ScrewManager::OnFirstFrame() {
  mainCamera = engine::Camera::Main();
  screwsRemaining = static_cast<int>(screws.size());
  initialScrewLocalPositions.clear();
  initialScrewLocalRotations.clear();
  for (const ObjectRef& screw : screws) {
    // An empty screw still gets a placeholder, so index i means the same screw in all three lists.
    initialScrewLocalPositions.push_back(screw ? screw->transform().localPosition() : engine::Vector3{0, 0, 0});
    initialScrewLocalRotations.push_back(screw ? screw->transform().localRotation() : engine::Quaternion{1, 0, 0, 0});
  }
  if (cover) initialCoverPosition = cover->transform().position();
  if (!projector) return ReportEmpty("projector");
  const engine::Transform& frame = projector->transform();
  // The wheels are recorded in the projector's frame because the projector turns later; WheelHome
  // converts them back using its pose at that time. The cover is kept in world space.
  if (wheel1) initialWheel1LocalPosition = frame.InverseTransformPoint(wheel1->transform().position());
  if (wheel2) initialWheel2LocalPosition = frame.InverseTransformPoint(wheel2->transform().position());
}

void ScrewManager::OnFrame() {
  if (engine::Input::ButtonPressed("Fire1")) {
    engine::RaycastHit hit;
    if (projector::RaycastFromPointer(mainCamera, *this, hit, screwLayerMask.bits)) {
      for (const ObjectRef& screw : screws)
        if (projector::HitsObject(hit, screw.Get()) && !*isScrewMoving) StartSequence(MoveScrewAndScrewdriver(screw));
    }
  }
  if (!mirrorRotator) return ReportEmpty("mirrorRotator");
  // closingRunning stops a second start while the closing runs. Afterwards the count is back at 0,
  // below the non-empty list's size, so the parts must be inserted again.
  if (objectsInserted >= static_cast<int>(insertableObjects.size()) && mirrorRotator->LightRecieved &&
      !closingRunning) {
    TapaCerrada = true;
    StartSequence(ResetCoverAndScrews());
    PlaySound(tapaInSound);
  }
}

void ScrewManager::ObjectInserted() { ++objectsInserted; }

engine::Sequence ScrewManager::MoveScrewAndScrewdriver(ObjectRef screw) {
  // Also clears the flag on the early return below, so a missing screwdriver does not block later
  // taps.
  FlagHeld moving(*isScrewMoving);
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFXShuffle(tornilloSounds);
  if (!screwdriver) {
    ReportEmpty("screwdriver");
    co_return;
  }
  const engine::Vector3 screwFrom = screw->transform().position();
  // Both ends are fixed before the loop, so each frame's position depends only on the elapsed time
  // and no rounding builds up.
  const engine::Vector3 screwTo = screwFrom + screw->transform().forward() * moveDistance;
  const engine::Vector3 driverFrom = screwdriver->transform().position();
  const engine::Vector3 driverTo = driverFrom + screwdriver->transform().forward() * moveDistance;
  for (float elapsed = 0; elapsed < moveDuration;) {
    const float t = Fraction(elapsed, moveDuration);
    // Checked again each frame, because the objects can be destroyed while the sequence waits.
    if (screw) screw->transform().SetPosition(glm::mix(screwFrom, screwTo, t));
    if (screwdriver) screwdriver->transform().SetPosition(glm::mix(driverFrom, driverTo, t));
    elapsed += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  // The loop stops short of the end: with a duration of 1 and frames of 0.25 seconds, t runs 0,
  // 0.25, 0.5, 0.75. This sets the exact end, and is the only move when the duration is 0.
  if (screwdriver) screwdriver->transform().SetPosition(driverTo);
  if (screw) {
    screw->transform().SetPosition(screwTo);
    // Without its own colliders the screw gives the pointer's ray nothing to hit, even once the
    // closing shows it again.
    for (engine::Collider* collider : screw->GetComponents<engine::Collider>()) screw->scene().Destroy(*collider);
    screw->SetActive(false);
  }
  --screwsRemaining;
  *isScrewMoving = false;
  // The flag is already cleared here, so the opening starts with no removal marked as running.
  if (screwsRemaining == 0) OpenProjector();
}

// The lift and the turn are separate sequences that overlap; by default the lift takes 1 second
// and the turn 0.5.
void ScrewManager::OpenProjector() {
  ablemove = true;
  StartSequence(MoveCoverAndWheels());
  PlaySound(tapaOutSound);
  if (rotatorScript)
    rotatorScript->SetEnabled(false);
  else
    ReportEmpty("rotatorScript");
  StartSequence(moveOverTime(projector, kOpenPose, kOpenTurnSeconds));
}

// The inverse of the conversion in OnFirstFrame. Without a projector the point is returned
// unchanged.
engine::Vector3 ScrewManager::WheelHome(engine::Vector3 inProjectorFrame) const {
  return projector ? projector->transform().TransformPoint(inProjectorFrame) : inProjectorFrame;
}

engine::Sequence ScrewManager::MoveCoverAndWheels() {
  if (!cover || !wheel1 || !wheel2) {
    ReportEmpty(!cover ? "cover" : !wheel1 ? "wheel1" : "wheel2");
    co_return;
  }
  const engine::Vector3 rise = engine::kWorldUp * coverMoveDistance;
  const engine::Vector3 coverFrom = cover->transform().position();
  const engine::Vector3 wheel1From = WheelHome(initialWheel1LocalPosition);
  const engine::Vector3 wheel2From = WheelHome(initialWheel2LocalPosition);
  for (float elapsed = 0; elapsed < coverMoveDuration;) {
    const float t = Fraction(elapsed, coverMoveDuration);
    if (cover) cover->transform().SetPosition(glm::mix(coverFrom, coverFrom + rise, t));
    if (wheel1) wheel1->transform().SetPosition(glm::mix(wheel1From, wheel1From + rise, t));
    if (wheel2) wheel2->transform().SetPosition(glm::mix(wheel2From, wheel2From + rise, t));
    elapsed += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  // Puts each part at its exact end before hiding it, picking the target by comparing objects.
  for (const ObjectRef& part : {cover, wheel1, wheel2}) {
    if (!part) continue;
    part->transform().SetPosition(part.Get() == cover.Get()    ? coverFrom + rise
                                  : part.Get() == wheel1.Get() ? wheel1From + rise
                                                               : wheel2From + rise);
    part->SetActive(false);
  }
}

engine::Sequence ScrewManager::moveOverTime(ObjectRef objectToRotate, engine::Vector3 toRotation, float duration) {
  if (isMoving) co_return;
  // Must follow the isMoving check: a refused call holding the flag would clear it on leaving,
  // while the first turn was still running.
  FlagHeld moving(isMoving);
  if (!objectToRotate) {
    ReportEmpty("projector");
    co_return;
  }
  const engine::Quaternion from = objectToRotate->transform().rotation();
  const engine::Quaternion to = engine::QuaternionFromEuler(toRotation);
  float counter = 0;
  while (counter < duration) {
    // Time is added before the pose is set, so the last step reaches the full turn and no final
    // set is needed: 0.48 plus 0.03 exceeds 0.5 and is clamped to 1.
    counter += engine::Time::DeltaTime();
    if (!objectToRotate) co_return;
    objectToRotate->transform().SetRotation(engine::Nlerp(from, to, Fraction(counter, duration)));
    co_await engine::NextFrame();
  }
}

engine::Sequence ScrewManager::ResetCoverAndScrews() {
  FlagHeld closing(closingRunning);
  for (float elapsed = 0; elapsed < coverMoveDuration;) {
    const float t = Fraction(elapsed, coverMoveDuration);
    for (std::size_t i = 0; i < screws.size() && i < initialScrewLocalPositions.size(); ++i) {
      engine::SceneObject* screw = screws[i].Get();
      if (!screw) continue;
      engine::Transform& place = screw->transform();
      // Blends from the current place rather than a fixed start, so the steps compound: t of 0.25,
      // 0.5 and 0.75 leave 0.75, 0.375 and about 0.09 of the distance.
      place.SetLocalPosition(glm::mix(place.localPosition(), initialScrewLocalPositions[i], t));
      place.SetLocalRotation(engine::Nlerp(place.localRotation(), initialScrewLocalRotations[i], t));
    }
    if (cover) cover->transform().SetPosition(glm::mix(cover->transform().position(), initialCoverPosition, t));
    // The home is worked out anew each frame, so the wheel still arrives correctly if the
    // projector turns during the closing.
    if (wheel1)
      wheel1->transform().SetPosition(
          glm::mix(wheel1->transform().position(), WheelHome(initialWheel1LocalPosition), t));
    if (wheel2)
      wheel2->transform().SetPosition(
          glm::mix(wheel2->transform().position(), WheelHome(initialWheel2LocalPosition), t));
    elapsed += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  // The blend need not arrive exactly, so the recorded pose is set outright before each screw is
  // shown.
  for (std::size_t i = 0; i < screws.size() && i < initialScrewLocalPositions.size(); ++i) {
    engine::SceneObject* screw = screws[i].Get();
    if (!screw) continue;
    screw->transform().SetLocalPosition(initialScrewLocalPositions[i]);
    screw->transform().SetLocalRotation(initialScrewLocalRotations[i]);
    screw->SetActive(true);
  }
  if (cover) cover->transform().SetPosition(initialCoverPosition);
  if (wheel1) wheel1->transform().SetPosition(WheelHome(initialWheel1LocalPosition));
  if (wheel2) wheel2->transform().SetPosition(WheelHome(initialWheel2LocalPosition));
  for (const ObjectRef& part : {cover, wheel1, wheel2})
    if (part) part->SetActive(true);
  // Reset before closingRunning is cleared at the end of the sequence, so OnFrame never sees the
  // old count with the flag down.
  objectsInserted = 0;
  screwsRemaining = static_cast<int>(screws.size());
}

// Without an audio manager the clip is skipped and the caller carries on.
void ScrewManager::PlaySound(const Clip& clip) {
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFX(clip);
}
