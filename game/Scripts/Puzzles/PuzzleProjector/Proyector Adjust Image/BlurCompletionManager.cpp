/*
 * Polls both wheels' done flags each frame and, when both are set, ends the puzzle and disables
 * itself.
 */
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/BlurCompletionManager.h"

#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/BlurPuzzle.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/WheelRotationWithBlur.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/WheelRotationWithBlur2.h"

void BlurCompletionManager::OnFrame() {
  if (!wheelRotation1) return ReportEmpty("wheelRotation1");
  if (!wheelRotation2) return ReportEmpty("wheelRotation2");
  if (!wheelRotation1->XblurDone || !wheelRotation2->YblurDone) return;
  if (!blurPzl) return ReportEmpty("blurPzl");
  blurPzl->EndPuzzle();
  // Disabling comes last, so an empty blurPzl leaves the component running and the end is tried
  // again next frame.
  SetEnabled(false);
}
