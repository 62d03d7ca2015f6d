// The level's root component: the single point of access to the level's managers, the start
// and end of a level, the one-time tutorial overlay and the dialogue and camera short cuts.
//
// Every other component reaches the managers as GameManager::instance's fields. The
// `...For(caller)` helpers do the same but, when the slot or the manager is empty, write one
// error line naming the caller and return nullptr, so a broken level never crashes.
#pragma once

#include <string>

#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class DialogueManager;
class HighlightManager;
class PuzzleManager;
class AudioManager;
class CameraController;
struct DialogueData;

/// Stands in the field list for the class-wide `instance` slot so that the state dump shows
/// it; it holds no value of its own.
struct GameManagerSlotView {};

class GameManager : public engine::Component {
 public:
  /// The level's game manager; reads as empty once its holder is destroyed.
  static engine::Ref<GameManager> instance;

  engine::Ref<DialogueManager> dialogueManager;
  engine::Ref<HighlightManager> highlightManager;
  engine::Ref<PuzzleManager> puzzleManager;
  engine::Ref<AudioManager> audioManager;
  engine::Ref<CameraController> camManager;
  engine::Asset<DialogueData> startDialogue;  // optional
  float startTime = 0;                        // seconds before the start dialogue
  bool tutorialShown = false;
  bool tutorialShowing = false;
  engine::Ref<engine::SceneObject> tutorialImage;
  float endTime = 0;  // seconds between the end-of-level fade and the scene load
  std::string nextSceneName;
  GameManagerSlotView instanceView;

  static constexpr auto fields =
      engine::Fields(engine::Runtime("instance", &GameManager::instanceView),
                     engine::Runtime("dialogueManager", &GameManager::dialogueManager),
                     engine::Runtime("highlightManager", &GameManager::highlightManager),
                     engine::Runtime("puzzleManager", &GameManager::puzzleManager),
                     engine::Runtime("audioManager", &GameManager::audioManager),
                     engine::Runtime("camManager", &GameManager::camManager),
                     engine::Designer("startDialogue", &GameManager::startDialogue),
                     engine::Designer("startTime", &GameManager::startTime, engine::AtLeast(0)),
                     engine::Runtime("tutorialShown", &GameManager::tutorialShown),
                     engine::Runtime("tutorialShowing", &GameManager::tutorialShowing),
                     engine::Designer("tutorialImage", &GameManager::tutorialImage),
                     engine::Designer("endTime", &GameManager::endTime, engine::AtLeast(0)),
                     engine::Designer("nextSceneName", &GameManager::nextSceneName, engine::SceneName()));

  void OnCreate() override;
  void OnFirstFrame() override;
  void CheckFields(engine::FieldChecker& checker) const;

  /// Shows `dialogue` and switches every highlight off; an empty dialogue is ignored.
  void TriggerDialogue(const engine::Asset<DialogueData>& dialogue);
  /// Camera move to puzzle position `camLocationID`, or to the room view when negative.
  void MoveCamera(int camLocationID);
  /// Camera move to the world position of `location`.
  void MoveCamera(engine::Ref<engine::SceneObject> location);
  /// The level UI's form of MoveCamera(location): `location` is "@id", a camera location of
  /// this scene. An id naming no object writes one error line and moves nothing.
  void MoveCameraTo(std::string location);
  /// The end-of-level sequence: fade, wait `endTime`, load `nextSceneName`.
  void EndLevel();
  /// Shows the tutorial overlay, once per level.
  void ShowTutorial();
  /// Hides the tutorial overlay.
  void ExitTutorial();

  /// `instance`, or nullptr after one error line naming `caller`.
  static GameManager* InstanceFor(const engine::Component& caller);
  /// `instance`'s managers, or nullptr after one error line naming `caller` and the field.
  static DialogueManager* DialogueManagerFor(const engine::Component& caller);
  static HighlightManager* HighlightManagerFor(const engine::Component& caller);
  static PuzzleManager* PuzzleManagerFor(const engine::Component& caller);
  static AudioManager* AudioManagerFor(const engine::Component& caller);
  static CameraController* CamManagerFor(const engine::Component& caller);

  // Level UI controls may call these; a button names a camera location as MoveCameraTo "@id".
  static constexpr auto operations = engine::Operations(
      engine::Operation("ExitTutorial", &GameManager::ExitTutorial),
      engine::Operation("ShowTutorial", &GameManager::ShowTutorial),
      engine::Operation("EndLevel", &GameManager::EndLevel),
      engine::Operation("MoveCamera", static_cast<void (GameManager::*)(int)>(&GameManager::MoveCamera)),
      engine::Operation("MoveCameraTo", &GameManager::MoveCameraTo));

 private:
  engine::Sequence WaitForStart();
  engine::Sequence WaitForEnd();
  template <class M>
  static M* ManagerFor(engine::Ref<M> GameManager::*field, const char* fieldName, const engine::Component& caller);
};

template <>
struct engine::FieldCodec<GameManagerSlotView> {
  static std::string TypeName() { return "@component"; }
  static bool Decode(const Json&, GameManagerSlotView&, DecodeContext& context);
  static Json Encode(const GameManagerSlotView&, const EncodeContext& context);
  static void Copy(const GameManagerSlotView&, GameManagerSlotView&, const CloneMap&) {}
};
