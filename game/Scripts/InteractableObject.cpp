/*
 * Turns an accepted tap into a delayed puzzle, dialogue or effect. Interact does the checks and
 * the tap sound, StartInteraction waits, and ExecuteInteraction branches on kind. The managers are
 * reached through GameManager's helpers, so a missing one is reported and the step that needs it
 * is skipped.
 */
#include "game/Scripts/InteractableObject.h"

#include <string>

#include "engine/core/Log.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "game/Scripts/Puzzles/PuzzleSettings.h"

void InteractableObject::CheckFields(engine::FieldChecker& checker) const {
  // Only asks whether a puzzle was named; a reference that is empty at run time is reported in
  // ExecuteInteraction.
  if (kind == InteractionKind::TriggerPuzzle && !puzzle.WasSet())
    checker.Report("puzzle", "a TriggerPuzzle object must name its PuzzleSettings (\"@id:PuzzleSettings\")");
}

void InteractableObject::Interact() {
  if (!isEnabled) return;
  DialogueManager* dialogues = GameManager::DialogueManagerFor(*this);
  if (!dialogues || dialogues->dialogueEnabled) return;
  if (tapSound)
    if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFX(tapSound);
  // Nothing marks the object busy: a second tap during the wait runs the interaction twice.
  StartSequence(StartInteraction());
}

engine::Sequence InteractableObject::StartInteraction() {
  co_await engine::Wait(waitForSeconds);
  ExecuteInteraction();
}

void InteractableObject::ExecuteInteraction() {
  switch (kind) {
    case InteractionKind::TriggerPuzzle: {
      // Done before the puzzle is looked at, so the object is spent either way: Interact returns
      // at once while isEnabled is false.
      SetEnabled(false);
      isEnabled = false;
      if (!puzzle) return ReportEmpty("puzzle");
      if (PuzzleManager* puzzles = GameManager::PuzzleManagerFor(*this)) puzzles->StartPuzzle(puzzle);
      return;
    }
    case InteractionKind::TriggerDialogue: {
      SetEnabled(false);
      isEnabled = false;
      if (GameManager* manager = GameManager::InstanceFor(*this)) {
        // The tapped object speaks: the panel keeps out of its way.
        if (manager->dialogueManager && dialogue) manager->dialogueManager->SetNextSpeaker(object());
        // Has to come after SetNextSpeaker, since this call starts the dialogue through
        // InitDialogue.
        manager->TriggerDialogue(dialogue);
      }
      return;
    }
    case InteractionKind::TriggerFinalPuzzle:
      if (PuzzleManager* puzzles = GameManager::PuzzleManagerFor(*this)) puzzles->StartFinalPuzzle();
      return;
    case InteractionKind::TriggerEffect: return PlayEffect();
  }
  // Every listed kind returns above, so only a number outside them, such as 7, gets here.
  engine::Log::Info("Type not selected");
}

void InteractableObject::PlayEffect() {
  if (sfx) {
    if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFX(sfx);
  }
  SetListActive(gameobjectsToEnable, "gameobjectsToEnable", true);
  SetListActive(gameobjectsToDisable, "gameobjectsToDisable", false);
}

void InteractableObject::SetListActive(const std::vector<engine::Ref<engine::SceneObject>>& list, const char* field,
                                       bool active) {
  // An empty entry is reported with its index, and the rest of the list is still switched.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i])
      list[i]->SetActive(active);
    else
      ReportEmpty(std::string(field) + "[" + std::to_string(i) + "]");
  }
}
