/*
 * Caches a level's managers at creation and routes dialogue, camera, tutorial and level-end
 * requests to them. OnCreate fills the manager references that the start sequence from
 * OnFirstFrame relies on. Timed steps run as sequences, so a wait does not hold up the frame.
 * Other components come in through the static slot or the For helpers, which answer nullptr after
 * a report; the manager's own methods report an empty reference and skip the work that needs it.
 */
#include "game/Scripts/GameManager.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/FieldChecker.h"
#include "engine/base/FieldCodec.h"
#include "engine/base/Json.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/UIComponents.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/CameraController.h"
#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"

engine::Ref<GameManager> GameManager::instance;

namespace {
constexpr const char* kMainCameraName = "Main Camera";
}

void GameManager::OnCreate() {
  // A slot whose holder was destroyed reads as empty, so the next level's manager takes it.
  if (!instance) instance = this;
  // These managers are looked up from this object downwards, so they must sit in its hierarchy. A
  // lookup that finds nothing leaves its field empty, and the methods using it report that later.
  dialogueManager = object().GetComponentInChildren<DialogueManager>();
  highlightManager = object().GetComponentInChildren<HighlightManager>();
  puzzleManager = object().GetComponentInChildren<PuzzleManager>();
  audioManager = object().GetComponentInChildren<AudioManager>();
  // The camera is found by name across the scene, not below this object; without an object of that
  // name camManager stays empty and camera moves only report.
  engine::SceneObject* camera = object().scene().FindObject(kMainCameraName);
  camManager = camera ? camera->GetComponent<CameraController>() : nullptr;
}

void GameManager::OnFirstFrame() { StartSequence(WaitForStart()); }

engine::Sequence GameManager::WaitForStart() {
  co_await engine::Wait(startTime);
  TriggerDialogue(startDialogue);
}

void GameManager::TriggerDialogue(const engine::Asset<DialogueData>& dialogue) {
  if (!dialogue) return;
  if (!dialogueManager) return ReportEmpty("dialogueManager");
  dialogueManager->InitDialogue(dialogue);
  // Checked only after the dialogue has been started, so a level without a highlight manager still
  // gets its dialogue.
  if (!highlightManager) return ReportEmpty("highlightManager");
  highlightManager->DisableAllHighlights();
}

void GameManager::MoveCamera(int camLocationID) {
  if (!camManager) return ReportEmpty("camManager");
  if (camLocationID < 0)
    camManager->FadeToGameTransition();
  else
    camManager->FadeToTransition(camLocationID);
}

void GameManager::MoveCamera(engine::Ref<engine::SceneObject> location) {
  if (!camManager) return ReportEmpty("camManager");
  camManager->FadeToTransition(location);
}

namespace {
// "@id" or "id", with an optional ":Type" left off: the id of a scene object.
std::string ObjectId(const std::string& reference) {
  // "@12:Transform" first loses the "@" and is then cut at the colon, leaving "12". Without a
  // colon, find gives npos and substr keeps the whole text.
  std::string id = !reference.empty() && reference.front() == '@' ? reference.substr(1) : reference;
  return id.substr(0, id.find(':'));
}
}  // namespace

void GameManager::MoveCameraTo(std::string location) {
  engine::SceneObject* found = object().scene().FindById(ObjectId(location));
  if (!found) {
    ReportProblem("MoveCameraTo", "no camera location at \"" + location + "\"; the camera stays");
    return;
  }
  MoveCamera(found);
}

// A button's MoveCameraTo must name an object of the scene.
void GameManager::CheckFields(engine::FieldChecker& checker) const {
  object().scene().ForEachObject([&](const engine::SceneObject& candidate) {
    for (const engine::ButtonElement* button : candidate.GetComponents<engine::ButtonElement>())
      for (const engine::ButtonAction& action : button->onTap) {
        if (action.target.Get() != this || action.operation != "MoveCameraTo") continue;
        // An argument that is not a string is treated as empty text, so get is never called on the
        // wrong JSON type.
        const std::string location = action.argument.is_string() ? action.argument.get<std::string>() : "";
        if (!object().scene().FindById(ObjectId(location)))
          checker.Report("MoveCameraTo", candidate.Label() + "'s button names \"" + location +
                                             "\", no object of this scene; give the camera location's \"@id\"");
      }
  });
}

void GameManager::EndLevel() { StartSequence(WaitForEnd()); }

engine::Sequence GameManager::WaitForEnd() {
  // A missing camera or fade animation is reported but does not stop the ending: the wait and the
  // scene load still follow.
  if (!camManager)
    ReportEmpty("camManager");
  else if (!camManager->fadeAnimController)
    camManager->ReportEmpty("fadeAnimController");
  else
    camManager->fadeAnimController->SetTrigger("fade");
  // The level's sounds fade out with the screen instead of stopping in one sample at the load.
  if (engine::AudioSystem* audio = engine::AudioSystem::Current()) audio->FadeOutAll(endTime);
  co_await engine::Wait(endTime);
  if (nextSceneName.empty()) {
    ReportEmpty("nextSceneName");
    co_return;
  }
  if (engine::World* world = engine::World::Current()) world->RequestSceneLoad(nextSceneName);
}

void GameManager::ShowTutorial() {
  if (tutorialShown) return;
  // Both flags are set before the image check, so a call without an image still uses up the single
  // showing. ExitTutorial clears only tutorialShowing, which keeps later calls from showing the
  // overlay again.
  tutorialShown = true;
  tutorialShowing = true;
  if (!tutorialImage) return ReportEmpty("tutorialImage");
  tutorialImage->SetActive(true);
}

void GameManager::ExitTutorial() {
  tutorialShowing = false;
  if (!tutorialImage) return ReportEmpty("tutorialImage");
  tutorialImage->SetActive(false);
}

GameManager* GameManager::InstanceFor(const engine::Component& caller) {
  if (GameManager* manager = instance.Get()) return manager;
  caller.ReportProblem("GameManager.instance is empty");
  return nullptr;
}

// The pointer to member picks the manager, so the public helpers share one lookup. An empty slot
// is already reported by InstanceFor and returns without a second line; an empty field is reported
// as, for example, "GameManager.instance.audioManager is empty".
template <class M>
M* GameManager::ManagerFor(engine::Ref<M> GameManager::*field, const char* fieldName, const engine::Component& caller) {
  GameManager* manager = InstanceFor(caller);
  if (!manager) return nullptr;
  if (M* found = (manager->*field).Get()) return found;
  caller.ReportProblem(std::string("GameManager.instance.") + fieldName + " is empty");
  return nullptr;
}

DialogueManager* GameManager::DialogueManagerFor(const engine::Component& caller) {
  return ManagerFor(&GameManager::dialogueManager, "dialogueManager", caller);
}
HighlightManager* GameManager::HighlightManagerFor(const engine::Component& caller) {
  return ManagerFor(&GameManager::highlightManager, "highlightManager", caller);
}
PuzzleManager* GameManager::PuzzleManagerFor(const engine::Component& caller) {
  return ManagerFor(&GameManager::puzzleManager, "puzzleManager", caller);
}
AudioManager* GameManager::AudioManagerFor(const engine::Component& caller) {
  return ManagerFor(&GameManager::audioManager, "audioManager", caller);
}
CameraController* GameManager::CamManagerFor(const engine::Component& caller) {
  return ManagerFor(&GameManager::camManager, "camManager", caller);
}

bool engine::FieldCodec<GameManagerSlotView>::Decode(const Json&, GameManagerSlotView&, DecodeContext& context) {
  context.Report("the instance slot is set by code, not by level files");
  return false;
}

// Ignores the view, which holds nothing, and writes the static slot instead, so the dump shows the
// shared holder.
engine::Json engine::FieldCodec<GameManagerSlotView>::Encode(const GameManagerSlotView&, const EncodeContext& context) {
  return FieldCodec<Ref<GameManager>>::Encode(GameManager::instance, context);
}
