/*
 * Runs the radio puzzle: InitPuzzle brings in the layered music, OnFrame polls the cassette door,
 * and EndPuzzle leaves the puzzle and starts a delayed sequence that makes the same music call
 * again.
 */
#include "game/Scripts/Puzzles/Radio/Radio.h"

#include "game/Scripts/AudioManager.h"
#include "game/Scripts/CameraController.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"
#include "game/Scripts/Puzzles/Radio/Cassette/CasetteDoor.h"

void Radio::OnFrame() {
  if (!casetteDoor) {
    ReportEmptyOnce(reportedMissing, "casetteDoor");
    return;
  }
  if (casetteDoor->Terminado && !endRaised) EndPuzzle();
}

void Radio::InitPuzzle() {
  Puzzle::InitPuzzle();
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->SwitchMusicWithLayeredMusic();
}

// Does nothing, because OnFrame finds the end by polling the door.
void Radio::CheckPuzzleCompleted() {}

void Radio::EndPuzzle() {
  // Raised first, so that the polling in OnFrame cannot end the puzzle a second time.
  endRaised = true;
  Puzzle::EndPuzzle();
  if (CameraController* camera = GameManager::CamManagerFor(*this)) camera->FadeToGameTransition();
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->StartHighlights();
  StartSequence(WaitForLayeredMusic());
}

engine::Sequence Radio::WaitForLayeredMusic() {
  co_await engine::Wait(kMusicBackSeconds);
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->SwitchMusicWithLayeredMusic();
}
