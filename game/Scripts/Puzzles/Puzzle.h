// The base of every puzzle's script component: its completion flag and the three operations
// that the puzzle manager and the puzzle itself call. Derived classes name
// `using FieldBase = Puzzle;` so that `completed` comes first in their fields.
#pragma once

#include "engine/base/Fields.h"
#include "engine/core/Component.h"

class Puzzle : public engine::Component {
 public:
  bool completed = false;

  static constexpr auto fields = engine::Fields(engine::Runtime("completed", &Puzzle::completed));

  /// Called by the puzzle manager as the last step of opening: clears `completed`, logs
  /// "Started puzzle" and raises the manager's OnStartPuzzle. Overrides call this first.
  virtual void InitPuzzle();
  /// Does nothing here; no caller.
  virtual void CheckPuzzleCompleted();
  /// Called by the puzzle's own logic when solved: sets `completed`, logs "Finished puzzle"
  /// and raises the manager's OnEndPuzzle (which finishes the puzzle before this returns).
  /// Overrides call this first.
  virtual void EndPuzzle();
};
