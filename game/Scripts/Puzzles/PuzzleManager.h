// Opens and closes the level's puzzles and keeps the key objects collected so far. When the
// number of distinct key objects reaches `keyObjectsToCollect`, the final puzzle unlocks.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "game/Scripts/Dialogues/DialogueSwitcher.h"
#include "game/Scripts/GameEvents.h"
#include "game/Scripts/Puzzles/PuzzleSettings.h"
#include "game/Scripts/Puzzles/SO_KeyObject.h"

class InteractableObject;

class PuzzleManager : public engine::Component {
 public:
  PuzzleAction OnStartPuzzle;
  PuzzleAction OnEndPuzzle;
  engine::Ref<PuzzleSettings> finalPuzzle;
  std::vector<engine::Ref<PuzzleSettings>> puzzles;  // opened by number from dialogues
  engine::Ref<PuzzleSettings> currentPuzzle;
  int keyObjectsToCollect = 0;
  std::vector<engine::Asset<KeyObject>> collectedKeyObjects;  // distinct, in order of award
  engine::Ref<DialogueSwitcher> dialogueSwitcher;

  static constexpr auto fields =
      engine::Fields(engine::Runtime("OnStartPuzzle", &PuzzleManager::OnStartPuzzle),
                     engine::Runtime("OnEndPuzzle", &PuzzleManager::OnEndPuzzle),
                     engine::Required("finalPuzzle", &PuzzleManager::finalPuzzle),
                     engine::Designer("puzzles", &PuzzleManager::puzzles),
                     engine::Runtime("currentPuzzle", &PuzzleManager::currentPuzzle),
                     engine::Designer("keyObjectsToCollect", &PuzzleManager::keyObjectsToCollect, engine::AtLeast(0)),
                     engine::Runtime("collectedKeyObjects", &PuzzleManager::collectedKeyObjects),
                     engine::Runtime("dialogueSwitcher", &PuzzleManager::dialogueSwitcher));

  void OnCreate() override;
  void CheckFields(engine::FieldChecker& checker) const;

  /// Opens `settings`: camera move there, highlights and outline off, start dialogue, InitPuzzle.
  void StartPuzzle(engine::Ref<PuzzleSettings> settings);
  /// Opens `puzzles[id]`; an id outside the list writes one error line and opens nothing.
  void StartPuzzle(int id);
  /// Opens the final puzzle when exactly `keyObjectsToCollect` key objects are held, else
  /// shows its start dialogue.
  void StartFinalPuzzle();
  /// Leaves the current puzzle unfinished and hands `keepEnabled` back for another tap.
  void ExitPuzzle(engine::Ref<InteractableObject> keepEnabled);
  /// The level UI's exit control: "@id" names the object to hand back; empty hands back the
  /// interactable object of the current puzzle's `higlightID`.
  void ExitPuzzleFromUI(std::string keepEnabled);
  /// Runs when the current puzzle ends: award, switch dialogues, unlock, show and hide lists,
  /// then the display object or ClosePuzzle.
  void PuzzleFinished();
  /// Closes the current puzzle (none: nothing happens): finish dialogue, script off, opener hidden.
  void ClosePuzzle();

  static constexpr auto operations = engine::Operations(
      engine::Operation("ExitPuzzle", &PuzzleManager::ExitPuzzleFromUI),
      engine::Operation("StartPuzzle", static_cast<void (PuzzleManager::*)(int)>(&PuzzleManager::StartPuzzle)),
      engine::Operation("StartFinalPuzzle", &PuzzleManager::StartFinalPuzzle),
      engine::Operation("ClosePuzzle", &PuzzleManager::ClosePuzzle));

 private:
  void OpenPuzzle(PuzzleSettings& settings, bool withStartExtras);
  void LeavePuzzle(engine::Ref<InteractableObject> keepEnabled);
  void AwardKeyObject(PuzzleSettings& settings);
  void UnlockFinalPuzzle();
};
