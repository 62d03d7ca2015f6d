/*
 * Lets the working speaker be dragged once no object tagged "OriginalSpeaker" is found, and places
 * it when it is dropped near its slot. OnFrame runs the shared drag helpers and hands a release to
 * Drop, which snaps the speaker in, shows the cover and starts its short slide.
 */
#include "game/Scripts/Puzzles/Radio/Speakers/FunctioningSpeaker.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Puzzles/Radio/Speakers/SpeakerDrag.h"

void FunctioningSpeaker::OnFirstFrame() {
  mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
  zAxisPosition = transform().position().z;
}

void FunctioningSpeaker::OnFrame() {
  if (!object().scene().FindWithTag("OriginalSpeaker")) canBeDragged = true;
  if (canBeDragged) speaker::PickUpOnPress(*this, mainCamera, pickupSound, isDragging, offset);
  if (speaker::EndDragOnRelease(isDragging)) Drop();
  if (isDragging) speaker::FollowPointer(*this, mainCamera, offset, zAxisPosition);
}

void FunctioningSpeaker::Drop() {
  if (!speakerSlot) return ReportEmpty("speakerSlot");
  const engine::Vector3 slot = speakerSlot->transform().position();
  // A drop at exactly 0.5 or farther is a miss, and the speaker stays where it was let go.
  if (glm::length(transform().position() - slot) >= kSnapDistance) return;
  // Both references are checked before anything moves, so a missing one never leaves the speaker
  // half placed.
  if (!radio) return ReportEmpty("radio");
  if (!cover) return ReportEmpty("cover");
  transform().SetPosition(slot);
  object().SetParent(radio.Get(), true);
  canBeDragged = false;
  cover->SetActive(true);
  // PonerTornillos ignores taps until this is true; it is set before the cover has finished its
  // slide.
  Tapado = true;
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFX(closeSound);
  StartSequence(MoveCoverBack());
}

engine::Sequence FunctioningSpeaker::MoveCoverBack() {
  const engine::Ref<engine::SceneObject> moved = cover;
  const engine::Vector3 initial = moved->transform().position();
  const engine::Vector3 target = initial + engine::Vector3{0, 0, kCoverBackDistance};
  double elapsed = 0;
  while (elapsed < kCoverBackSeconds) {
    if (!moved) co_return;
    const float t = std::clamp(static_cast<float>(elapsed / kCoverBackSeconds), 0.0f, 1.0f);
    moved->transform().SetPosition(initial + (target - initial) * t);
    elapsed += engine::Time::FrameSeconds();
    co_await engine::NextFrame();
  }
  // The loop's last step falls short of the end, so the exact position is set here: a cover
  // starting at z 1.00 ends at 1.01.
  if (moved) moved->transform().SetPosition(target);
}
