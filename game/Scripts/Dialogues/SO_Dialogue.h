// Dialogue data assets (*.dialogue.json): the phrases of one dialogue, each a text with the
// speaker's portrait, and what happens when the dialogue ends.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/level/DataAsset.h"
#include "engine/render/Sprite.h"

/// The end action of a dialogue; stored as a 32-bit int. A stored number outside the names
/// loads as it is and runs no action (the manager logs "Dialogue trigger not assigned").
enum class DialogueTrigger : int { NoTrigger = 0, TriggerPuzzle = 1, TriggerCamMovement = 2, TriggerLoadScene = 3 };
constexpr auto EnumNames(DialogueTrigger) {
  return std::array<std::string_view, 4>{"NoTrigger", "TriggerPuzzle", "TriggerCamMovement", "TriggerLoadScene"};
}
constexpr bool EnumAcceptsAnyNumber(DialogueTrigger) { return true; }

/// One line of a dialogue: its text (revealed one UTF-16 unit at a time) and the portrait.
struct Phrase {
  std::string dialogue;
  engine::Asset<engine::Sprite> characterImage;

  static constexpr auto fields = engine::Fields(engine::Required("dialogue", &Phrase::dialogue, engine::NonEmpty()),
                                                engine::Designer("characterImage", &Phrase::characterImage));
};

struct DialogueData {
  std::string name;  // the asset's file name without extensions (set by the loader)
  std::vector<Phrase> phrases;
  DialogueTrigger triggerEvent = DialogueTrigger::NoTrigger;
  bool enableHighlights = false;
  int PuzzleID = -1;  // index into the puzzle manager's `puzzles` (TriggerPuzzle)
  bool usePuzzlePos = false;
  int camPuzzlePosition = 0;  // puzzle position number; negative: the room view (TriggerCamMovement)

  static constexpr auto fields =
      engine::Fields(engine::Required("phrases", &DialogueData::phrases, engine::NonEmpty()),
                     engine::Designer("triggerEvent", &DialogueData::triggerEvent),
                     engine::Designer("enableHighlights", &DialogueData::enableHighlights),
                     engine::Designer("PuzzleID", &DialogueData::PuzzleID),
                     engine::Designer("usePuzzlePos", &DialogueData::usePuzzlePos),
                     engine::Designer("camPuzzlePosition", &DialogueData::camPuzzlePosition));
};
