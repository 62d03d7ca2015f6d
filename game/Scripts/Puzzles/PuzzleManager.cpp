/*
 * Tracks the open puzzle in currentPuzzle: OpenPuzzle sets it, and LeavePuzzle (given up) or
 * ClosePuzzle (solved) clears it. A solved puzzle's EndPuzzle raises OnEndPuzzle, whose listener
 * PuzzleFinished awards the key object, switches the listed objects on and off, and then shows the
 * display object or closes at once. An award that brings collectedKeyObjects to the required
 * number also unlocks the final puzzle. The camera, highlight and game managers are tested at each
 * use, so a scene without one of them skips just those steps.
 */
#include "game/Scripts/Puzzles/PuzzleManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Scripts/CameraController.h"
#include "game/Scripts/Dialogues/DialogueSwitcher.h"
#include "game/Scripts/Dialogues/SceneDialogues.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightIdentifier.h"
#include "game/Scripts/Highlight/HighlightManager.h"
#include "game/Scripts/InteractableObject.h"

namespace {

// Empty entries are skipped, so a list may hold unset references.
void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
  for (const auto& target : objects)
    if (target) target->SetActive(active);
}

// A puzzle can only be opened with its script and its camera location.
bool CanOpen(PuzzleSettings& settings) {
  // The comma expression reports the empty field and then yields false. With both fields empty,
  // only puzzleScript is reported.
  if (!settings.puzzleScript) return settings.ReportEmpty("puzzleScript"), false;
  if (!settings.cameraLocation) return settings.ReportEmpty("cameraLocation"), false;
  return true;
}

}  // namespace

void PuzzleManager::OnCreate() {
  // Puzzle::EndPuzzle reaches PuzzleFinished through this listener; without it, solving a puzzle
  // would set its flag but bring no award and no closing.
  OnEndPuzzle.AddListener([this] { PuzzleFinished(); });
  collectedKeyObjects.clear();
  dialogueSwitcher = object().GetComponent<DialogueSwitcher>();
}

void PuzzleManager::CheckFields(engine::FieldChecker& checker) const {
  for (std::size_t i = 0; i < puzzles.size(); ++i)
    if (!puzzles[i].WasSet())
      checker.Report("puzzles/" + std::to_string(i),
                     "a puzzle number must name a PuzzleSettings (\"@id:PuzzleSettings\")");
  // An empty finalPuzzle is passed over here, as the field itself is declared Required.
  if (finalPuzzle && !finalPuzzle->openerHighlight.WasSet())
    checker.Report("finalPuzzle", "the final puzzle's settings must name its higlightID (the object lit on unlock)");
  else if (finalPuzzle && finalPuzzle->openerHighlight &&
           !finalPuzzle->openerHighlight->object().GetComponent<InteractableObject>())
    checker.Report("finalPuzzle",
                   "the final puzzle's higlightID must be on an object with an InteractableObject (enabled on unlock)");
  if (!object().GetComponent<DialogueSwitcher>())
    checker.Report("dialogueSwitcher", "the puzzle manager's object must also carry a DialogueSwitcher");
  // A dialogue that opens a puzzle at its end names it by its number in `puzzles`.
  for (const SceneDialogue& used : SceneDialogues(object().scene())) {
    const DialogueData& dialogue = *used.dialogue;
    if (dialogue.triggerEvent != DialogueTrigger::TriggerPuzzle) continue;
    // Valid numbers run from 0 to size - 1: with four puzzles, 3 passes, while 4 and -1 are
    // reported.
    if (dialogue.PuzzleID >= 0 && dialogue.PuzzleID < static_cast<int>(puzzles.size())) continue;
    checker.Report("puzzles", "dialogue \"" + used.path + "\" (" + used.holder + ") opens puzzle number " +
                                  std::to_string(dialogue.PuzzleID) + ", but the list holds " +
                                  std::to_string(puzzles.size()));
  }
}

void PuzzleManager::StartPuzzle(engine::Ref<PuzzleSettings> settings) {
  if (!settings) {
    ReportProblem("StartPuzzle", "no puzzle settings given; nothing opens");
    return;
  }
  // Checked before OpenPuzzle changes anything, so a refused start leaves currentPuzzle and the
  // camera as they were.
  if (!CanOpen(*settings)) return;
  OpenPuzzle(*settings, true);
}

void PuzzleManager::StartPuzzle(int id) {
  if (id < 0 || id >= static_cast<int>(puzzles.size())) {
    ReportProblem("puzzles", "no puzzle number " + std::to_string(id) + " (the list holds " +
                                 std::to_string(puzzles.size()) + "); nothing opens");
    return;
  }
  // A slot inside the range can still be empty; catching it here lets the error name the index,
  // which the other overload doesn't know.
  if (!puzzles[id]) return ReportEmpty("puzzles[" + std::to_string(id) + "]");
  StartPuzzle(puzzles[id]);
}

void PuzzleManager::StartFinalPuzzle() {
  engine::Log::Info("Final");
  if (!finalPuzzle) return ReportEmpty("finalPuzzle");
  // The test is for equality: with 3 required, two keys give the dialogue and three open the
  // puzzle. With 0 required it opens while no key is held.
  if (static_cast<int>(collectedKeyObjects.size()) == keyObjectsToCollect) {
    if (CanOpen(*finalPuzzle)) OpenPuzzle(*finalPuzzle, false);
    return;
  }
  engine::Log::Info("Key objects not collected.");
  // OpenPuzzle doesn't play dialogueAtStart for the final puzzle, so that dialogue serves here as
  // the answer to a player who lacks keys.
  if (GameManager* game = GameManager::InstanceFor(*this)) game->TriggerDialogue(finalPuzzle->dialogueAtStart);
}

// The steps shared by every way of opening a puzzle; the final puzzle skips `enableAtStart`
// and `dialogueAtStart`.
void PuzzleManager::OpenPuzzle(PuzzleSettings& settings, bool withStartExtras) {
  // Set before the dialogue and InitPuzzle, since whatever they trigger in this manager, such as
  // an exit, acts on currentPuzzle.
  currentPuzzle = &settings;
  settings.puzzleScript->SetEnabled(true);
  if (withStartExtras && settings.enableAtStart) settings.enableAtStart->SetActive(true);
  CameraController* camera = GameManager::CamManagerFor(*this);
  if (camera) camera->FadeToTransition(settings.cameraLocation);
  // The puzzle's own controls (an exit button) show once the camera is there.
  if (camera && withStartExtras && settings.enableAtStart) camera->HoldUntilArrival(*settings.enableAtStart);
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->DisableAllHighlights();
  if (camera) camera->TurnOffOutlineFX();
  if (withStartExtras && settings.dialogueAtStart)
    if (GameManager* game = GameManager::InstanceFor(*this)) game->TriggerDialogue(settings.dialogueAtStart);
  // The start dialogue's end action may have replaced or closed the puzzle meanwhile.
  if (settings.puzzleScript) settings.puzzleScript->InitPuzzle();
}

void PuzzleManager::ExitPuzzle(engine::Ref<InteractableObject> keepEnabled) {
  // Reported only while a puzzle is open; otherwise LeavePuzzle's report of the empty
  // currentPuzzle is enough.
  if (currentPuzzle && !keepEnabled) ReportProblem("ExitPuzzle", "no interactable object to hand back");
  LeavePuzzle(keepEnabled);
}

// ExitPuzzle's steps; a missing `keepEnabled` has been reported by the caller.
void PuzzleManager::LeavePuzzle(engine::Ref<InteractableObject> keepEnabled) {
  // Giving up awards nothing and leaves the opener's object active, so the puzzle can be opened
  // again. Unlike ClosePuzzle, a call with no puzzle open is reported.
  if (!currentPuzzle) return ReportEmpty("currentPuzzle");
  PuzzleSettings& settings = *currentPuzzle;
  if (settings.puzzleScript)
    settings.puzzleScript->SetEnabled(false);
  else
    settings.ReportEmpty("puzzleScript");
  if (settings.enableAtStart) settings.enableAtStart->SetActive(false);
  if (keepEnabled) keepEnabled->isEnabled = true;
  CameraController* camera = GameManager::CamManagerFor(*this);
  if (camera) camera->FadeToGameTransition();
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->StartHighlights();
  if (camera) camera->TurnOnOutlineFX();
  currentPuzzle.Reset();
}

void PuzzleManager::ExitPuzzleFromUI(std::string keepEnabled) {
  engine::Ref<InteractableObject> opener;
  if (keepEnabled.empty()) {
    // The object that opened the current puzzle carries the puzzle's highlight target.
    if (currentPuzzle && currentPuzzle->openerHighlight)
      opener = currentPuzzle->openerHighlight->object().GetComponent<InteractableObject>();
  } else {
    // "@door:InteractableObject" becomes "door:InteractableObject" and then "door". Without a
    // colon, find returns npos and substr keeps the whole string. Calling front() is valid because
    // the empty string took the other branch.
    std::string id = keepEnabled.front() == '@' ? keepEnabled.substr(1) : keepEnabled;
    id = id.substr(0, id.find(':'));
    if (engine::SceneObject* found = object().scene().FindById(id)) opener = found->GetComponent<InteractableObject>();
  }
  if (!opener && currentPuzzle) {
    ReportProblem("ExitPuzzle", "no InteractableObject at \"" + keepEnabled + "\" to hand back");
  }
  // An empty opener doesn't stop the exit: the puzzle is still left, but no object is enabled
  // again.
  LeavePuzzle(opener);
}

void PuzzleManager::PuzzleFinished() {
  if (!currentPuzzle) return ReportEmpty("currentPuzzle");
  PuzzleSettings& settings = *currentPuzzle;
  if (settings.objectToObtain) AwardKeyObject(settings);
  SetAllActive(settings.gameObjectsToEnable, true);
  // Runs after the enabling pass, so an object named in both lists ends up inactive.
  SetAllActive(settings.gameObjectsToDisable, false);
  // With a display object, closing is left to what follows StartShowObject; without one, the
  // puzzle closes within this call, before EndPuzzle returns to its caller.
  if (settings.object3D)
    settings.StartShowObject();
  else
    ClosePuzzle();
}

void PuzzleManager::AwardKeyObject(PuzzleSettings& settings) {
  const engine::Asset<KeyObject>& award = settings.objectToObtain;
  engine::Log::Info("Obtained" + award->name);
  // Keeps the list free of duplicates, because its size is what gets compared with
  // keyObjectsToCollect; a second award of the same key must not count as progress.
  const bool held = std::any_of(collectedKeyObjects.begin(), collectedKeyObjects.end(),
                                [&](const engine::Asset<KeyObject>& key) { return SameKeyObject(key, award); });
  if (!held) collectedKeyObjects.push_back(award);
  if (dialogueSwitcher)
    dialogueSwitcher->CheckDialogueSwitch(collectedKeyObjects);
  else
    ReportEmpty("dialogueSwitcher");
  // Compared after the push: with 3 required, the third distinct key makes 3 == 3 and unlocks. A
  // repeated award while exactly 3 are held runs the unlock again.
  if (static_cast<int>(collectedKeyObjects.size()) == keyObjectsToCollect) UnlockFinalPuzzle();
}

void PuzzleManager::UnlockFinalPuzzle() {
  if (!finalPuzzle) return ReportEmpty("finalPuzzle");
  finalPuzzle->isEnabled = true;
  // The settings are already enabled by now, so a missing highlight only costs enabling the opener
  // and lighting it.
  if (!finalPuzzle->openerHighlight) return finalPuzzle->ReportEmpty("higlightID");
  if (InteractableObject* opener = finalPuzzle->openerHighlight->object().GetComponent<InteractableObject>())
    opener->isEnabled = true;
  else
    finalPuzzle->ReportProblem("higlightID",
                               finalPuzzle->openerHighlight->object().Label() + " carries no InteractableObject");
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this))
    highlights->EnableHighlight(finalPuzzle->openerHighlight);
}

void PuzzleManager::ClosePuzzle() {
  if (!currentPuzzle) return;
  PuzzleSettings& settings = *currentPuzzle;
  CameraController* camera = GameManager::CamManagerFor(*this);
  // No camera fade starts here, unlike in LeavePuzzle; a puzzle's own EndPuzzle can add one, as
  // the levers panel's does.
  if (camera) camera->TurnOnOutlineFX();
  if (settings.dialogueAtFinish)
    if (GameManager* game = GameManager::InstanceFor(*this)) game->TriggerDialogue(settings.dialogueAtFinish);
  if (settings.puzzleScript)
    settings.puzzleScript->SetEnabled(false);
  else
    settings.ReportEmpty("puzzleScript");
  // Takes the solved puzzle's opener out of the scene, and does so before the highlights restart,
  // so it is already inactive by then.
  if (settings.openerHighlight) settings.openerHighlight->object().SetActive(false);
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->StartHighlights();
  currentPuzzle.Reset();
}
