// The simplest puzzle: it completes by itself `waitToCompleteTime` seconds after it first
// opens (time mode) or at the next press of the primary button that no showing dialogue takes
// (tap mode).
#pragma once

#include "engine/base/Fields.h"
#include "game/Scripts/Puzzles/Puzzle.h"

class InteractPuzzle : public Puzzle {
 public:
  using FieldBase = Puzzle;

  float waitToCompleteTime = 3.0f;  // seconds (time mode)
  bool requiresTap = false;

  static constexpr auto fields =
      engine::Fields(engine::Designer("waitToCompleteTime", &InteractPuzzle::waitToCompleteTime, engine::AtLeast(0)),
                     engine::Designer("requiresTap", &InteractPuzzle::requiresTap));

  void OnFirstFrame() override;
  void OnFrame() override;

  void InitPuzzle() override;
  void CheckPuzzleCompleted() override;
  /// The base EndPuzzle, then the highlight manager's StartHighlights.
  void EndPuzzle() override;

 private:
  void StartTimer();
  bool IsCurrentPuzzle() const;
  engine::Sequence WaitToComplete();

  bool timerRunning = false;  // time mode: the timer of the current opening is pending
  bool timerFired = false;    // time mode: the timer has ended the puzzle
};
