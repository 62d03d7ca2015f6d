// The padlocked chest: a puzzle solved when its four number wheels show the combination.
// Every wheel calls CheckSequence after a turn; each call plays one click, and the chest ends
// the puzzle when exactly four wheels match their digits.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "game/Scripts/Puzzles/Chest/Wheel.h"
#include "game/Scripts/Puzzles/Puzzle.h"

class Chest : public Puzzle {
 public:
  using FieldBase = Puzzle;

  std::vector<engine::Ref<Wheel>> padlockWheels;  ///< In combination order.
  std::vector<int> sequence = {1, 9, 4, 7};       ///< One digit, 0 to 9, per wheel.
  std::vector<engine::Asset<engine::AudioClip>> wheelSounds;

  static constexpr auto fields = engine::Fields(engine::Designer("padlockWheels", &Chest::padlockWheels),
                                                engine::Designer("sequence", &Chest::sequence),
                                                engine::Designer("wheelSounds", &Chest::wheelSounds));

  /// The number of matching wheels that opens the padlock.
  static constexpr int wheelsToMatch = 4;

  void CheckFields(engine::FieldChecker& checker) const;

  /// Plays a click, then compares the wheels with `sequence`; four matches end the puzzle.
  void CheckSequence();

  void InitPuzzle() override;
  void CheckPuzzleCompleted() override;
  /// The base EndPuzzle, then the highlight manager's StartHighlights. Runs once per opening.
  void EndPuzzle() override;
};
