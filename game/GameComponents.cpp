/*
 * Gathers the registration functions of the game's subsystems behind one call. They are declared
 * here by hand rather than through headers, so a new subsystem needs both a declaration and a call
 * in RegisterGameComponents.
 */
#include "game/GameComponents.h"

// Each subsystem registers its own component types and data assets.
void RegisterLevelFlowComponents();
void RegisterPuzzleComponents();
void RegisterDialogueComponents();
void RegisterAudioComponents();
void RegisterKitchenComponents();
void RegisterWorkshopComponents();
void RegisterRadioComponents();
void RegisterProjectorComponents();

void RegisterGameComponents() {
  RegisterLevelFlowComponents();
  RegisterPuzzleComponents();
  RegisterDialogueComponents();
  RegisterAudioComponents();
  RegisterKitchenComponents();
  RegisterWorkshopComponents();
  RegisterRadioComponents();
  RegisterProjectorComponents();
}
