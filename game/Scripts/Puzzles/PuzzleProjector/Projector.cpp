/*
 * Adds layered music and highlights to the base puzzle's opening and ending, and checks at load
 * time that the music has enough layers for the parts.
 */
#include "game/Scripts/Puzzles/PuzzleProjector/Projector.h"

#include <string>

#include "engine/base/FieldChecker.h"
#include "engine/core/Scene.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"
#include "game/Scripts/LayeredMusicController.h"

namespace {
// The insertions open layers 0, 1 and 2 (light bulb, mirror, lens).
constexpr std::size_t kLayersOpened = 3;
}  // namespace

void Projector::InitPuzzle() {
  Puzzle::InitPuzzle();
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->SwitchMusicWithLayeredMusic();
}

void Projector::CheckPuzzleCompleted() {}

void Projector::EndPuzzle() {
  Puzzle::EndPuzzle();
  // The base call may already have closed the puzzle and restarted the highlights through the
  // manager; when a display object delays that closing, this call restarts them now.
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->StartHighlights();
}

void Projector::CheckFields(engine::FieldChecker& checker) const {
  for (const AudioManager* audio : object().scene().FindComponents<AudioManager>(true)) {
    const LayeredMusicController* music = audio->layerMController.Get();
    if (!music) continue;  // the manager's own required field reports it
    // Two layers are reported, while three or more pass: layer 2 is the highest one opened, so the
    // size must be at least 3.
    if (music->layers.size() < kLayersOpened)
      checker.Report("layeredMusic", "the projector's parts open layers 0 to 2, but the layered music " +
                                         music->object().Label() + " has " + std::to_string(music->layers.size()) +
                                         " layers; give it three");
  }
}
