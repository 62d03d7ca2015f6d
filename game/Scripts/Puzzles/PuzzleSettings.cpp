/*
 * Shows the display object and, after a timed wait, hides it, fades the camera back to the game
 * and closes the puzzle.
 */
#include "game/Scripts/Puzzles/PuzzleSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Scripts/CameraController.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"

void PuzzleSettings::StartShowObject() {
  engine::Log::Info("Showing object");
  if (!object3D) return ReportEmpty("object3D");
  if (!cameraLocation) return ReportEmpty("cameraLocation");
  object3D->SetActive(true);
  const engine::Vector3 forward{0, 0, 1};
  // The offset runs along world z whatever cameraLocation's rotation: z 5 with distance 1 gives 6.
  object3D->transform().SetPosition(cameraLocation->transform().position() + distanceToCamera * forward);
  // With zero or less no timer starts, and the object stays shown.
  if (timeToReturnAfterObject > 0) StartSequence(ShowObjectTimer());
}

engine::Sequence PuzzleSettings::ShowObjectTimer() {
  co_await engine::Wait(timeToReturnAfterObject);
  engine::Log::Info("Finished showing object");
  // Tested again after the wait; the fade and the closing go ahead either way.
  if (object3D)
    object3D->SetActive(false);
  else
    ReportEmpty("object3D");
  if (CameraController* camera = GameManager::CamManagerFor(*this)) camera->FadeToGameTransition();
  if (PuzzleManager* puzzles = GameManager::PuzzleManagerFor(*this)) puzzles->ClosePuzzle();
}
