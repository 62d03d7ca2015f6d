/*
 * Adds the kitchen's own ending to the Puzzle base class.
 */
#include "game/KitchenFolder/Scripts/Titaina.h"

#include "game/Scripts/CameraController.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"

void Titaina::InitPuzzle() { Puzzle::InitPuzzle(); }

// Has nothing to test, because Sal counts the shakes and calls EndPuzzle itself.
void Titaina::CheckPuzzleCompleted() {}

void Titaina::EndPuzzle() {
  Puzzle::EndPuzzle();
  finished = true;
  // A missing camera or highlight manager skips just its own effect; the delayed call is still
  // made.
  if (CameraController* camera = GameManager::CamManagerFor(*this)) camera->FadeToGameTransition();
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->StartHighlights();
  CallLater(&Titaina::TeQuieroYaya, kYayaDelay);
}

void Titaina::TeQuieroYaya() {
  if (!yaya) return ReportEmpty("yaya");
  yaya->SetActive(true);
}
