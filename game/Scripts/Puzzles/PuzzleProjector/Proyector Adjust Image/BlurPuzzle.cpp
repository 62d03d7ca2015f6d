/*
 * Adds a music switch to the puzzle's opening and the highlights to its end, each skipped when its
 * manager is not found.
 */
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/BlurPuzzle.h"

#include "game/Scripts/AudioManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"

void BlurPuzzle::InitPuzzle() {
  Puzzle::InitPuzzle();
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->SwitchMusicWithLayeredMusic();
}

// Completion arrives through EndPuzzle from BlurCompletionManager instead.
void BlurPuzzle::CheckPuzzleCompleted() {}

void BlurPuzzle::EndPuzzle() {
  Puzzle::EndPuzzle();
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->StartHighlights();
}
