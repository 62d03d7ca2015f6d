#include "game/Scripts/Puzzles/InteractPuzzle.h"

#include "engine/input/Input.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"

// The manager enables the script and opens the puzzle in one step, so the timer normally
// starts in InitPuzzle and counts from the opening itself; this only covers a script that
// runs without having been opened.
void InteractPuzzle::OnFirstFrame() {
  if (!requiresTap && !timerStarted) StartTimer();
}

void InteractPuzzle::OnFrame() {
  if (requiresTap && engine::Input::ButtonPressed("Fire1")) EndPuzzle();
}

void InteractPuzzle::InitPuzzle() {
  Puzzle::InitPuzzle();
  ++openings;
  // First opening, or reopened after being left before its time was up: the time counts from
  // now. Once the timer has ended the puzzle it never runs again.
  if (!requiresTap && !timerFired) StartTimer();
}

void InteractPuzzle::CheckPuzzleCompleted() {}

void InteractPuzzle::EndPuzzle() {
  Puzzle::EndPuzzle();
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->StartHighlights();
}

void InteractPuzzle::StartTimer() {
  timerStarted = true;
  StartSequence(WaitToComplete(openings));
}

bool InteractPuzzle::IsCurrentPuzzle() const {
  const GameManager* game = GameManager::instance.Get();
  const PuzzleManager* puzzles = game ? game->puzzleManager.Get() : nullptr;
  if (!puzzles) return true;  // let EndPuzzle report the missing manager
  return puzzles->currentPuzzle && puzzles->currentPuzzle->puzzleScript.Get() == this;
}

engine::Sequence InteractPuzzle::WaitToComplete(int opening) {
  co_await engine::Wait(waitToCompleteTime);
  // A puzzle left through ExitPuzzle (or reopened since) does not end by an old timer.
  if (opening != openings || !IsCurrentPuzzle()) co_return;
  timerFired = true;
  EndPuzzle();
}
