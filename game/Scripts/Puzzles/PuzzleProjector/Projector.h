// The projector puzzle's script: switches to the layered music when the puzzle opens; the film
// part's insertion ends it. The work itself is done by the screws, the parts and the mirror.
#pragma once

#include "engine/base/Fields.h"
#include "game/Scripts/Puzzles/Puzzle.h"

namespace engine {
class FieldChecker;
}

class Projector : public Puzzle {
 public:
  using FieldBase = Puzzle;

  /// The base InitPuzzle, then the audio manager's SwitchMusicWithLayeredMusic.
  void InitPuzzle() override;
  /// Does nothing.
  void CheckPuzzleCompleted() override;
  /// The base EndPuzzle, then the highlight manager's StartHighlights.
  void EndPuzzle() override;

  /// Load-time check: the level's layered music has the three layers and the final stinger
  /// that the parts' insertions open and play.
  void CheckFields(engine::FieldChecker& checker) const;
};
