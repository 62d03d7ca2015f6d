/*
 * Polls each frame for a press on the eject button and, when the batteries and speaker allow it,
 * marks the door open and starts both animations. CassetteDragAndDrop reads isDoorOpen before it
 * lets the cassette be grabbed, and calls TriggerDoorAnimation once the cassette is in place.
 */
#include "game/Scripts/Puzzles/Radio/Cassette/CasetteDoor.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/LayeredMusicController.h"
#include "game/Scripts/Puzzles/Radio/Pilas/TapaPilasRadio.h"
#include "game/Scripts/Puzzles/Radio/RadioPresses.h"
#include "game/Scripts/Puzzles/Radio/Speakers/FunctioningSpeaker.h"

void CasetteDoor::CheckFields(engine::FieldChecker& checker) const {
  if (!object().GetComponent<engine::Collider>())
    checker.Report("buttonCollider",
                   "the eject button's object carries no collider, so it can never be pressed; add one");
}

void CasetteDoor::OnFirstFrame() { buttonCollider = object().GetComponent<engine::Collider>(); }

// With both references missing, Pilas is the one named. The flag is shared with the doorAnimator
// report in OnFrame.
bool CasetteDoor::ReadyToOpen() {
  if (Pilas && functioningSpeaker) return Pilas->PilasInserted && functioningSpeaker->Tapado;
  ReportEmptyOnce(reportedMissing, Pilas ? "functioningSpeaker" : "Pilas");
  return false;
}

void CasetteDoor::OnFrame() {
  if (ReadyToOpen()) {
    engine::Log::Info("Se Puede Abrir");
    engine::RaycastHit hit;
    if (engine::Input::ButtonPressed("Fire1") && radio::RaycastFromPointer(hit) && buttonCollider &&
        hit.collider == buttonCollider.Get()) {
      // Set before the animators are checked, so the cassette can be taken even if no animation
      // plays.
      isDoorOpen = true;
      engine::Log::Info("Pulsado");
      if (doorAnimator && buttonAnimator) {
        buttonAnimator->SetTrigger("PulsarBoton");
        doorAnimator->SetTrigger("Abrir");
        if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFX(openDoor);
      }
    }
  }
  if (!doorAnimator) {
    ReportEmptyOnce(reportedMissing, "doorAnimator");
    return;
  }
  // Waits until both animations have reached their states. Destroying the collider then ends the
  // presses, since only a hit on it counts.
  if (buttonCollider && buttonAnimator && doorAnimator->CurrentStateName() == "Abrir" &&
      buttonAnimator->CurrentStateName() == "PulsarBoton")
    object().scene().Destroy(*buttonCollider);
}

void CasetteDoor::TriggerDoorAnimation() {
  if (!doorAnimator) return ReportEmpty("doorAnimator");
  doorAnimator->SetTrigger("Cerrar");
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) {
    audio->PlaySFX(closeDoor);
    if (audio->layerMController)
      audio->layerMController->EnableLayer(1);
    else
      audio->ReportEmpty("layerMController");
  }
  // Reached without an audio manager too; only a missing doorAnimator leaves it unset.
  Terminado = true;
}
