/*
 * Compares the wheels' digits with the combination and closes the puzzle. A Wheel calls
 * CheckSequence after turning; that counts the positions where wheel and digit agree and calls
 * EndPuzzle, which runs the base class's ending and then StartHighlights. CheckFields reports
 * badly filled lists, yet CheckSequence still copes with missing wheels.
 */
#include "game/Scripts/Puzzles/Chest/Chest.h"

#include <string>

#include "engine/base/FieldChecker.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"

void Chest::CheckFields(engine::FieldChecker& checker) const {
  // More wheels than digits pass: CheckSequence walks the sequence and does not read the surplus.
  if (padlockWheels.size() < sequence.size())
    checker.Report("padlockWheels", std::to_string(padlockWheels.size()) + " wheels for a " +
                                        std::to_string(sequence.size()) +
                                        "-digit sequence; add a wheel or shorten the sequence");
  for (std::size_t i = 0; i < padlockWheels.size(); ++i)
    if (!padlockWheels[i].WasSet())
      checker.Report("padlockWheels/" + std::to_string(i), "a wheel entry must name a Wheel (\"@id:Wheel\")");
  for (std::size_t i = 0; i < sequence.size(); ++i)
    if (sequence[i] < 0 || sequence[i] > 9)
      checker.Report("sequence/" + std::to_string(i),
                     "digit " + std::to_string(sequence[i]) + " is not on a wheel; use 0 to 9");
  if (wheelSounds.size() < AudioManager::shuffleListLimits.minCount)
    checker.Report("wheelSounds",
                   "a shuffled click needs at least 2 clips, the list holds " + std::to_string(wheelSounds.size()));
}

void Chest::CheckSequence() {
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFXShuffle(wheelSounds);
  if (sequence.empty()) return;
  int matches = 0;
  bool missing = false;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    // A missing wheel cannot match, but the loop goes on, so the error is reported once per check
    // and not once per wheel.
    if (i >= padlockWheels.size() || !padlockWheels[i]) {
      missing = true;
      continue;
    }
    if (padlockWheels[i]->currentNumber == sequence[i]) ++matches;
  }
  if (missing) ReportEmpty("padlockWheels");
  // With 1 9 4 7 wanted and 1 9 4 0 shown, matches is 3 and nothing happens; turning the last
  // wheel to 7 makes it 4.
  if (matches == wheelsToMatch) EndPuzzle();
}

void Chest::InitPuzzle() { Puzzle::InitPuzzle(); }

void Chest::CheckPuzzleCompleted() {}

void Chest::EndPuzzle() {
  if (completed) return;  // the puzzle manager finishes an opening once
  Puzzle::EndPuzzle();
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->StartHighlights();
}
