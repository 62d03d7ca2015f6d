#include "game/Scripts/Puzzles/InteractPuzzle.h"

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"

// The manager enables the script and opens the puzzle in one step, so the timer normally
// starts in InitPuzzle and counts from the opening itself; this only covers a script that
// runs without having been opened.
void InteractPuzzle::OnFirstFrame() {
  if (!requiresTap && !timerRunning && !timerFired) StartTimer();
}

void InteractPuzzle::OnFrame() {
  if (!requiresTap || !engine::Input::ButtonPressed("Fire1")) return;
  // A press that a showing dialogue takes (to complete, advance or close it) is the dialogue's.
  const GameManager* game = GameManager::instance.Get();
  const DialogueManager* dialogues = game ? game->dialogueManager.Get() : nullptr;
  if (dialogues && dialogues->TakesPressThisFrame()) return;
  EndPuzzle();
}

void InteractPuzzle::InitPuzzle() {
  Puzzle::InitPuzzle();
  // The time counts from the first opening: opened again while the timer runs, it goes on.
  // Left before its time was up (the timer then ended) and reopened, it counts from now.
  // Once the timer has ended the puzzle it never runs again.
  if (!requiresTap && !timerRunning && !timerFired) StartTimer();
}

void InteractPuzzle::CheckPuzzleCompleted() {}

void InteractPuzzle::EndPuzzle() {
  Puzzle::EndPuzzle();
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->StartHighlights();
}

void InteractPuzzle::StartTimer() {
  timerRunning = true;
  StartSequence(WaitToComplete());
}

bool InteractPuzzle::IsCurrentPuzzle() const {
  const GameManager* game = GameManager::instance.Get();
  const PuzzleManager* puzzles = game ? game->puzzleManager.Get() : nullptr;
  if (!puzzles) return true;  // let EndPuzzle report the missing manager
  return puzzles->currentPuzzle && puzzles->currentPuzzle->puzzleScript.Get() == this;
}

// Looks every frame whether the puzzle is still the open one, so that a puzzle left through
// ExitPuzzle (or replaced by another) ends its timer then and a reopening starts a fresh one.
engine::Sequence InteractPuzzle::WaitToComplete() {
  const std::int64_t due = engine::ToMicroseconds(engine::Time::Now()) + engine::ToMicroseconds(waitToCompleteTime);
  do {
    co_await engine::NextFrame();
    if (!IsCurrentPuzzle()) {
      timerRunning = false;
      co_return;
    }
  } while (engine::ToMicroseconds(engine::Time::Now()) < due);
  timerRunning = false;
  timerFired = true;
  EndPuzzle();
}
