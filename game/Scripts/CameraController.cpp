/*
 * Sends primary-button presses to tagged scene objects and moves the camera behind a screen fade.
 * A move runs in timed steps: StartMove triggers the fade and records the target and the arrival
 * time, MoveCamera jumps after kFadeSeconds, and EndMoveCamera raises OnCameraMoved after the same
 * wait again. The public move methods differ in how they find and check their target, then hand it
 * to StartMove. The arrival time also decides how long a dialogue panel stays hidden during a
 * move.
 */
#include "game/Scripts/CameraController.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UIComponents.h"
#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/Dialogues/SceneDialogues.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/InteractableObject.h"
#include "game/Shaders/SpriteOutlineFx/SpriteOutlineFx.h"

namespace {
constexpr const char* kInteractableTag = "Interactable";
}

void CameraController::OnCreate() { outlineFx = object().GetComponent<SpriteOutlineFx>(); }

void CameraController::CheckFields(engine::FieldChecker& checker) const {
  for (std::size_t i = 0; i < puzzlePos.size(); ++i)
    if (!puzzlePos[i].WasSet())
      checker.Report("puzzlePos", "entry " + std::to_string(i) + " names no camera location; give an \"@id\"");
  if (!object().GetComponent<SpriteOutlineFx>())
    checker.Report("outlineFx", "the camera's object carries no SpriteOutlineFx; add one beside the CameraController");
  // A dialogue that moves the camera at its end names a puzzle position by number (negative:
  // the room view).
  for (const SceneDialogue& used : SceneDialogues(object().scene())) {
    const DialogueData& dialogue = *used.dialogue;
    if (dialogue.triggerEvent != DialogueTrigger::TriggerCamMovement) continue;
    // The cast to int keeps the comparison signed, so a negative number passes as the room view.
    // With 3 positions, -1 and 2 pass and 3 is reported.
    if (dialogue.camPuzzlePosition < static_cast<int>(puzzlePos.size())) continue;
    checker.Report("puzzlePos", "dialogue \"" + used.path + "\" (" + used.holder +
                                    ") moves the camera to puzzle position " +
                                    std::to_string(dialogue.camPuzzlePosition) + ", but there are " +
                                    std::to_string(puzzlePos.size()));
  }
}

void CameraController::OnFrame() {
  if (!engine::Input::ButtonPressed(engine::kPrimaryButton)) return;
  DialogueManager* dialogues = GameManager::DialogueManagerFor(*this);
  if (!dialogues || dialogues->dialogueEnabled) return;  // presses belong to the dialogue
  DispatchTap();
}

void CameraController::DispatchTap() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return ReportProblem("no main camera for the tap");
  const engine::Vector2 pointer = engine::Input::PointerPosition();
  // The depth picks the plane on which the pointer becomes a world point; the overlap test then
  // uses just x and y.
  const engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, kTapDepth});
  engine::Collider* hit = engine::Physics::OverlapPoint({world.x, world.y});
  // One collider is looked at per tap: if the one returned lacks the tag, the tap ends here and
  // nothing behind it is tried.
  if (!hit || hit->object().tag != kInteractableTag) return;
  engine::SceneObject& tapped = hit->object();
  engine::Log::Info(tapped.name);
  if (InteractableObject* interactable = tapped.GetComponent<InteractableObject>())
    interactable->Interact();
  else
    engine::Log::Error(tapped.Label() + " is tagged \"Interactable\" but carries no InteractableObject");
}

void CameraController::TurnOnOutlineFX() {
  if (!outlineFx) return ReportEmpty("outlineFx");
  outlineFx->SetEnabled(true);
}

void CameraController::TurnOffOutlineFX() {
  if (!outlineFx) return ReportEmpty("outlineFx");
  outlineFx->SetEnabled(false);
}

void CameraController::FadeToTransition(int newLocationID) {
  if (newLocationID < 0 || newLocationID >= static_cast<int>(puzzlePos.size())) {
    ReportProblem("puzzlePos", "no puzzle position " + std::to_string(newLocationID) + " (there are " +
                                   std::to_string(puzzlePos.size()) + ")");
    return;
  }
  // An index in range can still name an empty slot, which has to be caught before the dereference
  // below.
  if (!puzzlePos[newLocationID]) return ReportEmpty("puzzlePos[" + std::to_string(newLocationID) + "]");
  StartMove(puzzlePos[newLocationID]->transform().position());
}

void CameraController::FadeToTransition(engine::Ref<engine::SceneObject> newPosition) {
  if (!newPosition) {
    ReportProblem("camera move to an empty camera location");
    return;
  }
  StartMove(newPosition->transform().position());
}

void CameraController::FadeToGameTransition() {
  if (!gamePos) return ReportEmpty("gamePos");
  StartMove(gamePos->transform().position());
}

void CameraController::StartMove(engine::Vector3 target) {
  // A missing fade controller is reported but does not stop the move; the jump and OnCameraMoved
  // still come at their usual times.
  if (fadeAnimController)
    fadeAnimController->SetTrigger("fade");
  else
    ReportEmpty("fadeAnimController");
  // Every pending move jumps to the latest target: moves share `newPos`.
  newPos = target;
  // In whole microseconds, as the clock counts, so that the jump's frame reads exactly this time.
  arrivalTime =
      static_cast<double>(engine::ToMicroseconds(engine::Time::Now()) + engine::ToMicroseconds(kFadeSeconds)) / 1e6;
  // Pending moves are not cancelled. If a second move starts 1 s after the first, the camera jumps
  // to the second target at 1.5 s and is set there again at 2.5 s, the time arrivalTime then
  // holds; OnCameraMoved follows each jump.
  StartSequence(MoveCamera());
  // A dialogue started in this frame just before the move (a puzzle's finish dialogue) waits
  // for the new place like one started during it.
  const GameManager* game = GameManager::instance.Get();
  DialogueManager* dialogues = game ? game->dialogueManager.Get() : nullptr;
  // InitDialogue asked for the hold before arrivalTime was updated, so the request is repeated
  // here with the new time.
  if (dialogues && dialogues->dialogueEnabled && dialogues->StartedThisFrame() && dialogues->dialoguePanel)
    HoldUntilArrival(*dialogues->dialoguePanel);
}

void CameraController::HoldUntilArrival(engine::SceneObject& place) const {
  // Since arrivalTime starts at -1, this also returns before the first move has been made.
  if (engine::Time::Now() >= arrivalTime) return;
  if (engine::UIRect* rect = place.GetComponent<engine::UIRect>()) rect->hiddenUntil = arrivalTime;
}

engine::Sequence CameraController::MoveCamera() {
  co_await engine::Wait(kFadeSeconds);
  // Reads newPos after the wait, not before it, which is what lets a later move redirect this
  // jump.
  transform().SetPosition(newPos);
  StartSequence(EndMoveCamera());
}

engine::Sequence CameraController::EndMoveCamera() {
  co_await engine::Wait(kFadeSeconds);
  if (OnCameraMoved.HasListeners()) OnCameraMoved.Raise();
}
