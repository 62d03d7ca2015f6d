// The kitchen puzzle's script: the titaina is cooked when the salt has been shaken three times
// (Sal calls EndPuzzle). Ending sends the camera back to the room and shows grandma two
// seconds later.
#pragma once

#include "engine/base/Fields.h"
#include "engine/core/SceneObject.h"
#include "game/Scripts/Puzzles/Puzzle.h"

class Titaina : public Puzzle {
 public:
  using FieldBase = Puzzle;

  bool finished = false;  ///< The puzzle has ended; read by the salt.
  engine::Ref<engine::SceneObject> yaya;

  static constexpr auto fields =
      engine::Fields(engine::Runtime("finished", &Titaina::finished), engine::Required("yaya", &Titaina::yaya));

  /// Seconds between the end of the puzzle and grandma's appearance.
  static constexpr double kYayaDelay = 2.0;

  void InitPuzzle() override;
  void CheckPuzzleCompleted() override;
  /// The base EndPuzzle, then `finished`, the camera back to the room view, the highlights
  /// restarted, and TeQuieroYaya two seconds later.
  void EndPuzzle() override;
  /// Activates `yaya`.
  void TeQuieroYaya();
};
