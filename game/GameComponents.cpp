#include "game/GameComponents.h"

// Each subsystem registers its own component types and data assets.
void RegisterLevelFlowComponents();
void RegisterPuzzleComponents();
void RegisterDialogueComponents();
void RegisterAudioComponents();
void RegisterRadioComponents();
void RegisterProjectorComponents();

void RegisterGameComponents() {
  RegisterLevelFlowComponents();
  RegisterPuzzleComponents();
  RegisterDialogueComponents();
  RegisterAudioComponents();
  RegisterRadioComponents();
  RegisterProjectorComponents();
}
