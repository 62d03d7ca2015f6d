/*
 * Lets the player drag the broken speaker away, using the shared speaker helpers, and destroys it
 * on release.
 */
#include "game/Scripts/Puzzles/Radio/Speakers/BrokenSpeaker.h"

#include "engine/core/Scene.h"
#include "game/Scripts/Puzzles/Radio/Speakers/SpeakerDrag.h"

void BrokenSpeaker::OnFirstFrame() {
  mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
  zAxisPosition = transform().position().z;
}

void BrokenSpeaker::OnFrame() {
  speaker::PickUpOnPress(*this, mainCamera, speakerOut, isDragging, offset);
  // Ending the drag clears isDragging, so the follow step below is skipped.
  if (speaker::EndDragOnRelease(isDragging)) object().scene().Destroy(object());
  if (isDragging) speaker::FollowPointer(*this, mainCamera, offset, zAxisPosition);
}
