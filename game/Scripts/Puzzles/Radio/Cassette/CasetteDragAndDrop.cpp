/*
 * Drags the cassette between a press and a release, either of which may come from the pointer
 * callbacks, while OnFrame moves it and also ends a drag whose button is no longer held. A drop on
 * the gap hands control to CasetteDoor.
 */
#include "game/Scripts/Puzzles/Radio/Cassette/CasetteDragAndDrop.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Puzzles/Radio/Cassette/CasetteDoor.h"

void CassetteDragAndDrop::OnFirstFrame() {
  startPosition = transform().position();
  mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
  if (!mainCamera) engine::Log::Error("Main camera not found. Please ensure there is a camera tagged as MainCamera.");
  MeasureDepth();
}

// ScreenToWorldPoint needs this depth to turn the pointer into a world point. It is measured again
// at each press, in case the camera or cassette has moved since the first frame.
void CassetteDragAndDrop::MeasureDepth() {
  if (mainCamera) zDistanceToCamera = std::abs(mainCamera->WorldToScreenPoint(transform().position()).z);
}

void CassetteDragAndDrop::SetDragSoundMuted(bool muted) {
  if (cassetteDragSfx)
    cassetteDragSfx->SetMute(muted);
  else
    ReportEmpty("cassetteDragSfx");
}

void CassetteDragAndDrop::OnPointerPress() {
  if (!casetteDoor || !casetteDoor->isDoorOpen) return;
  isDragging = true;
  SetDragSoundMuted(false);
  MeasureDepth();
}

void CassetteDragAndDrop::OnFrame() {
  // A release missed while the cassette's object was inactive counts as this frame's.
  if (isDragging && !engine::Input::ButtonHeld("Fire1")) OnPointerRelease();
  if (!isDragging || !mainCamera) return;
  const engine::Vector2 pointer = engine::Input::PointerPosition();
  const engine::Vector3 world = mainCamera->ScreenToWorldPoint({pointer.x, pointer.y, zDistanceToCamera});
  transform().SetPosition({world.x, world.y, startPosition.z});
}

void CassetteDragAndDrop::OnPointerRelease() {
  // OnFrame may already have ended the drag, so a second release does nothing.
  if (!isDragging) return;
  isDragging = false;
  SetDragSoundMuted(true);
  engine::RaycastHit hit;
  const bool onGap = mainCamera &&
                     engine::Physics::Raycast(mainCamera->ScreenPointToRay(engine::Input::PointerPosition()), hit) &&
                     hit.object && hit.object->tag == "CassetteGap";
  if (!onGap) {
    transform().SetPosition(startPosition);
    return;
  }
  engine::SceneObject& gap = *hit.object;
  transform().SetPosition(gap.transform().position());
  transform().SetRotation(gap.transform().rotation());
  // Attached to the gap's parent, not to the gap, which is destroyed next; its position, rotation
  // and parent must be read before that.
  object().SetParent(gap.parent(), true);
  object().scene().Destroy(gap);
  if (casetteDoor) casetteDoor->TriggerDoorAnimation();
}
