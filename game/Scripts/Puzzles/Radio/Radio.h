// The radio puzzle: it switches the level's music to the layered music when it starts, ends
// in the first frame in which the cassette door reports the cassette in, and switches the
// music back two seconds after the end.
#pragma once

#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "game/Scripts/Puzzles/Puzzle.h"

class CasetteDoor;

class Radio : public Puzzle {
 public:
  using FieldBase = Puzzle;
  /// Seconds between the end and the switch back to the music that played before.
  static constexpr double kMusicBackSeconds = 2;

  engine::Ref<CasetteDoor> casetteDoor;

  static constexpr auto fields = engine::Fields(engine::Required("casetteDoor", &Radio::casetteDoor));

  void OnFrame() override;

  void InitPuzzle() override;
  void CheckPuzzleCompleted() override;
  void EndPuzzle() override;

 private:
  engine::Sequence WaitForLayeredMusic();

  // The end is raised once per repair: with a display object in the puzzle's settings the
  // script stays enabled after the end, and `Terminado` stays true.
  bool endRaised = false;
  bool reportedMissing = false;
};
