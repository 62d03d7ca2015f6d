/*
 * Runs the salting as a set of flags polled each frame. Until dialogueEnabled is set it waits for
 * the spoon's Stired; taps on this object first set salturned and then raise sacudidas, whose
 * count ends the puzzle through titainaController.
 */
#include "game/KitchenFolder/Scripts/Sal.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/KitchenFolder/Scripts/SpoonDrag.h"
#include "game/KitchenFolder/Scripts/Titaina.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/GameManager.h"

void Sal::OnFirstFrame() { mainCamera = engine::Camera::Main(); }

void Sal::OnFrame() {
  // Tested before this frame's tap is read, which is why the ending follows the third shake by a
  // frame. The count stays at 3 afterwards, and finished keeps EndPuzzle from being called again.
  if (sacudidas == kShakesToFinish && titainaController && !titainaController->finished) {
    engine::Log::Info("Cheff Kiss muach");
    titainaController->EndPuzzle();
  }

  if (!dialogueEnabled) {
    if (!spoon)
      ReportEmptyOnce(reportedSpoon, "spoon");
    else if (spoon->Stired)
      BringShakerIn();
  }

  if (!engine::Input::ButtonPressed("Fire1")) return;
  if (!mainCamera) return ReportEmptyOnce(reportedCamera, "mainCamera");
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(mainCamera->ScreenPointToRay(engine::Input::PointerPosition()), hit) &&
      hit.object == &object())
    OnShakerTapped();
}

void Sal::BringShakerIn() {
  SetTrigger("MoveSal");
  if (GameManager* game = GameManager::InstanceFor(*this)) game->TriggerDialogue(dialogueSal);
  // Closes the wait in OnFrame, so this runs once, even if SpoonObject turns out to be missing.
  dialogueEnabled = true;
  if (SpoonObject)
    object().scene().Destroy(*SpoonObject);
  else
    ReportEmpty("SpoonObject");
}

void Sal::OnShakerTapped() {
  SetTrigger("TurnSal");
  // The first tap finds salturned false and only turns the shaker; taps two, three and four shake
  // it, so sacudidas reaches 3 on the fourth tap.
  if (salturned) {
    SetTrigger("Shake");
    ++sacudidas;
    if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFX(salSound);
  }
  salturned = true;
}

void Sal::SetTrigger(const char* trigger) {
  if (!animsal) return ReportEmptyOnce(reportedShaker, "animsal");
  animsal->SetTrigger(trigger);
}
