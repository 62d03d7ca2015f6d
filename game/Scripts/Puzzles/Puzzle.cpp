/*
 * Keeps the completion flag and tells the puzzle manager when a puzzle opens and ends; an override
 * that skips these versions leaves the manager unaware of the change.
 */
#include "game/Scripts/Puzzles/Puzzle.h"

#include "engine/core/Log.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"

void Puzzle::InitPuzzle() {
  completed = false;
  engine::Log::Info("Started puzzle");
  PuzzleManager* puzzles = GameManager::PuzzleManagerFor(*this);
  if (puzzles && puzzles->OnStartPuzzle.HasListeners()) puzzles->OnStartPuzzle.Raise();
}

void Puzzle::CheckPuzzleCompleted() {}

void Puzzle::EndPuzzle() {
  // Set before the event goes out, so its listeners already find the puzzle completed.
  completed = true;
  engine::Log::Info("Finished puzzle");
  PuzzleManager* puzzles = GameManager::PuzzleManagerFor(*this);
  if (puzzles && puzzles->OnEndPuzzle.HasListeners()) puzzles->OnEndPuzzle.Raise();
}
