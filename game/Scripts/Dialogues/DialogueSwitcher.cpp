/*
 * Compares each rule's key objects with the collected ones and, where none is lacking, gives the
 * rule's puzzle its new finish dialogue.
 */
#include "game/Scripts/Dialogues/DialogueSwitcher.h"

#include <algorithm>

#include "game/Scripts/Puzzles/PuzzleSettings.h"

void DialogueSwitcher::CheckDialogueSwitch(const std::vector<engine::Asset<KeyObject>>& collectedObjects) {
  for (std::size_t i = 0; i < switchDialogues.size(); ++i) {
    const SwitchDialogue& rule = switchDialogues[i];
    const auto held = std::count_if(rule.keyObjects.begin(), rule.keyObjects.end(), [&](const auto& key) {
      return std::any_of(collectedObjects.begin(), collectedObjects.end(),
                         [&](const auto& collected) { return SameKeyObject(collected, key); });
    });
    // With 2 of 3 held the rule is skipped; a rule without key objects has 0 of 0 and applies on
    // each call.
    if (held != static_cast<std::ptrdiff_t>(rule.keyObjects.size())) continue;
    if (!rule.puzzleToSwitch) {
      ReportEmpty("switchDialogues/" + std::to_string(i) + "/puzzleToSwitch");
      continue;
    }
    rule.puzzleToSwitch->dialogueAtFinish = rule.newDialogue;
  }
}
