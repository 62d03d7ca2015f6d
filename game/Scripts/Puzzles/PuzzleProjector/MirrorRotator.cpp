/*
 * Gathers its references before the first frame, then waits for a tap on the mirror while both
 * snap components report their part inserted. That tap turns the mirror and shows the beam in the
 * same frame, and hasRotated then blocks further turns.
 */
#include "game/Scripts/Puzzles/PuzzleProjector/MirrorRotator.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/Scripts/Puzzles/PuzzleProjector/ProjectorSupport.h"
#include "game/Scripts/Puzzles/PuzzleProjector/SnapToPosition.h"

namespace {
constexpr const char* kLightObjectName = "LightObject";
}

void MirrorRotator::OnFirstFrame() {
  mainCamera = engine::Camera::Main();
  if (mirror)
    mirrorSnap = mirror->GetComponent<SnapToPositionWithDragging>();
  else
    ReportEmpty("mirror");
  engine::SceneObject* light = object().scene().FindObject(kLightObjectName);
  if (light && light->activeInHierarchy()) lightSnap = light->GetComponent<SnapToPositionWithDragging>();
  // Hidden at the start, whatever the level says; ActivateCylinder shows it after the turn.
  if (cylinder) cylinder->SetActive(false);
}

void MirrorRotator::OnFrame() {
  // The cheap tests come first, so a ray is cast only on a tap with both parts in place.
  if (!engine::Input::ButtonPressed("Fire1") || !mirrorSnap || !lightSnap) return;
  if (!mirrorSnap->mirrorInserted || !lightSnap->lightInserted) return;
  engine::RaycastHit hit;
  if (!projector::RaycastFromPointer(mainCamera, *this, hit)) return;
  if (!projector::HitsObject(hit, mirror.Get()) || hasRotated) return;
  RotateMirror();
  ActivateCylinder();
}

void MirrorRotator::RotateMirror() {
  if (mirror) mirror->transform().Rotate(engine::kWorldUp, rotationAngle, engine::RotationSpace::Own);
}

void MirrorRotator::ActivateCylinder() {
  hasRotated = true;
  if (!cylinder) return;
  cylinder->SetActive(true);
  LightRecieved = true;
}
