/*
 * Gathers the dialogues that a scene's components refer to, each with its path and a label of the
 * component field that holds it, so that checks can say where a bad dialogue is used.
 */
#include "game/Scripts/Dialogues/SceneDialogues.h"

#include "engine/core/ComponentType.h"
#include "game/Scripts/Dialogues/DialogueSwitcher.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/InteractableObject.h"
#include "game/Scripts/Puzzles/PuzzleSettings.h"

namespace {

void Add(std::vector<SceneDialogue>& out, const engine::Asset<DialogueData>& dialogue, const engine::Component& holder,
         const std::string& field) {
  if (!dialogue) return;
  // The pointer is taken from the asset without sharing ownership, so the list must not outlive
  // the assets.
  out.push_back({dialogue.value.get(), dialogue.path, holder.ProblemLabel(field)});
}

}  // namespace

// A dialogue held in two fields is listed twice, once per holder.
std::vector<SceneDialogue> SceneDialogues(const engine::Scene& scene) {
  std::vector<SceneDialogue> out;
  for (const GameManager* game : scene.FindComponents<GameManager>(true))
    Add(out, game->startDialogue, *game, "startDialogue");
  for (const InteractableObject* interactable : scene.FindComponents<InteractableObject>(true))
    Add(out, interactable->dialogue, *interactable, "dialogue");
  for (const PuzzleSettings* settings : scene.FindComponents<PuzzleSettings>(true)) {
    Add(out, settings->dialogueAtStart, *settings, "dialogueAtStart");
    Add(out, settings->dialogueAtFinish, *settings, "dialogueAtFinish");
  }
  // These dialogues may not belong to a puzzle yet, but CheckDialogueSwitch can make them finish
  // dialogues later.
  for (const DialogueSwitcher* switcher : scene.FindComponents<DialogueSwitcher>(true))
    for (std::size_t i = 0; i < switcher->switchDialogues.size(); ++i)
      Add(out, switcher->switchDialogues[i].newDialogue, *switcher,
          "switchDialogues[" + std::to_string(i) + "].newDialogue");
  return out;
}
