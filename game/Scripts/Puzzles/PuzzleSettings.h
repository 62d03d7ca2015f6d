// Everything the puzzle manager needs to open and close one puzzle: its script component,
// where the camera goes, what to show, hide and award, and its start and finish dialogues.
// Also shows the puzzle's display object for a while once the puzzle is finished.
#pragma once

#include <vector>

#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/Scripts/Dialogues/SO_Dialogue.h"
#include "game/Scripts/Highlight/HighlightIdentifier.h"
#include "game/Scripts/Puzzles/Puzzle.h"
#include "game/Scripts/Puzzles/SO_KeyObject.h"

class PuzzleSettings : public engine::Component {
 public:
  engine::Ref<Puzzle> puzzleScript;
  engine::Ref<engine::SceneObject> cameraLocation;  // camera target; anchor of the display object
  std::vector<engine::Ref<engine::SceneObject>> gameObjectsToEnable;
  std::vector<engine::Ref<engine::SceneObject>> gameObjectsToDisable;
  engine::Ref<HighlightIdentifier> openerHighlight;  // the opener's highlight target
  engine::Asset<DialogueData> dialogueAtFinish;      // optional
  engine::Ref<engine::SceneObject> enableAtStart;    // optional
  engine::Asset<KeyObject> objectToObtain;           // optional
  engine::Ref<engine::SceneObject> object3D;         // optional display object
  float timeToReturnAfterObject = 0;                 // seconds the display object is shown
  float distanceToCamera = 1.0f;                     // world units in front of cameraLocation (+z)
  bool isFinalPuzzle = false;
  bool isEnabled = false;
  engine::Asset<DialogueData> dialogueAtStart;  // optional

  static constexpr auto fields =
      engine::Fields(engine::Required("puzzleScript", &PuzzleSettings::puzzleScript),
                     engine::Required("cameraLocation", &PuzzleSettings::cameraLocation),
                     engine::Designer("gameObjectsToEnable", &PuzzleSettings::gameObjectsToEnable),
                     engine::Designer("gameObjectsToDisable", &PuzzleSettings::gameObjectsToDisable),
                     engine::Designer("higlightID", &PuzzleSettings::openerHighlight),
                     engine::Designer("dialogueAtFinish", &PuzzleSettings::dialogueAtFinish),
                     engine::Designer("enableAtStart", &PuzzleSettings::enableAtStart),
                     engine::Designer("objectToObtain", &PuzzleSettings::objectToObtain),
                     engine::Designer("object3D", &PuzzleSettings::object3D),
                     engine::Designer("timeToReturnAfterObject", &PuzzleSettings::timeToReturnAfterObject),
                     engine::Designer("distanceToCamera", &PuzzleSettings::distanceToCamera),
                     engine::Designer("isFinalPuzzle", &PuzzleSettings::isFinalPuzzle),
                     engine::Runtime("isEnabled", &PuzzleSettings::isEnabled),
                     engine::Designer("dialogueAtStart", &PuzzleSettings::dialogueAtStart));

  /// Logs "Showing object", shows `object3D` `distanceToCamera` in front of `cameraLocation`
  /// and, for a positive `timeToReturnAfterObject`, returns to the room after that many seconds.
  void StartShowObject();

 private:
  engine::Sequence ShowObjectTimer();
};
