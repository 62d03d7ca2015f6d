// The focus puzzle's script: switches the music when it opens; BlurCompletionManager ends it
// once both wheels have taken their blur out of the projected picture.
#pragma once

#include "engine/base/Fields.h"
#include "game/Scripts/Puzzles/Puzzle.h"

class BlurPuzzle : public Puzzle {
 public:
  using FieldBase = Puzzle;

  /// The base InitPuzzle, then the audio manager's SwitchMusicWithLayeredMusic.
  void InitPuzzle() override;
  /// Does nothing.
  void CheckPuzzleCompleted() override;
  /// The base EndPuzzle, then the highlight manager's StartHighlights.
  void EndPuzzle() override;
};
