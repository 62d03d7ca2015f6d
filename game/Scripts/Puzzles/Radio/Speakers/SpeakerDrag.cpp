/*
 * Holds the drag steps shared by both speakers, which call them each frame in the order pick up,
 * end, follow. The drag flag and offset belong to the caller and are passed in by reference where
 * a step changes them.
 */
#include "game/Scripts/Puzzles/Radio/Speakers/SpeakerDrag.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Puzzles/Radio/RadioPresses.h"

namespace speaker {
namespace {

engine::Vector3 PointerWorldPosition(engine::Component& speaker, const engine::Ref<engine::Camera>& camera) {
  if (!camera) return speaker.transform().position();
  return camera->PointerWorldPoint(speaker.transform().position(), engine::Input::PointerPosition());
}

}  // namespace

void PickUpOnPress(engine::Component& speaker, const engine::Ref<engine::Camera>& camera,
                   const engine::Asset<engine::AudioClip>& pickUpSound, bool& isDragging, engine::Vector3& offset) {
  if (!engine::Input::ButtonPressed("Fire1")) return;
  engine::RaycastHit hit;
  if (!camera) {
    speaker.ReportEmpty("mainCamera");
  } else if (engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::PointerPosition()), hit) &&
             radio::IsOwnObjectHit(speaker, hit)) {
    isDragging = true;
    if (AudioManager* audio = GameManager::AudioManagerFor(speaker)) audio->PlaySFX(pickUpSound);
    // The gap between speaker and pointer is remembered: with the speaker at x 2.0 and the pointer
    // at 1.7 it is 0.3, so a pointer at 4.0 later puts the speaker at 4.3.
    offset = speaker.transform().position() - PointerWorldPosition(speaker, camera);
  }
}

bool EndDragOnRelease(bool& isDragging) {
  // A button that is simply not held also counts as let go, so a drag still ends if its release
  // frame was missed.
  const bool letGo = engine::Input::ButtonReleased("Fire1") || !engine::Input::ButtonHeld("Fire1");
  if (!letGo || !isDragging) return false;
  // Cleared before reporting, so each drag returns true once and the caller drops or destroys only
  // once.
  isDragging = false;
  return true;
}

void FollowPointer(engine::Component& speaker, const engine::Ref<engine::Camera>& camera, engine::Vector3 offset,
                   float zAxisPosition) {
  const engine::Vector3 pointer = PointerWorldPosition(speaker, camera);
  // The offset's z is left out; the depth comes from zAxisPosition alone.
  speaker.transform().SetPosition({pointer.x + offset.x, pointer.y + offset.y, zAxisPosition});
}

}  // namespace speaker
