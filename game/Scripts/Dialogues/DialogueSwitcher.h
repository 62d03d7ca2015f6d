// Replaces puzzles' finish dialogues by rule: each rule names key objects, a puzzle and a new
// dialogue; once all of a rule's key objects are collected, the puzzle's finish dialogue
// becomes the rule's dialogue.
#pragma once

#include <vector>

#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "game/Scripts/Dialogues/SO_Dialogue.h"
#include "game/Scripts/Puzzles/PuzzleSettings.h"
#include "game/Scripts/Puzzles/SO_KeyObject.h"

/// One rule: when every key object of `keyObjects` is collected, `puzzleToSwitch`'s finish
/// dialogue becomes `newDialogue`.
struct SwitchDialogue {
  std::vector<engine::Asset<KeyObject>> keyObjects;
  engine::Ref<PuzzleSettings> puzzleToSwitch;
  engine::Asset<DialogueData> newDialogue;

  static constexpr auto fields = engine::Fields(engine::Designer("keyObjects", &SwitchDialogue::keyObjects),
                                                engine::Required("puzzleToSwitch", &SwitchDialogue::puzzleToSwitch),
                                                engine::Designer("newDialogue", &SwitchDialogue::newDialogue));
};

class DialogueSwitcher : public engine::Component {
 public:
  std::vector<SwitchDialogue> switchDialogues;  // applied in list order

  static constexpr auto fields =
      engine::Fields(engine::Designer("switchDialogues", &DialogueSwitcher::switchDialogues));

  /// Applies every rule whose key objects are all in `collectedObjects` (by identity).
  void CheckDialogueSwitch(const std::vector<engine::Asset<KeyObject>>& collectedObjects);
};
