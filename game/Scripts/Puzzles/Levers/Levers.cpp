/*
 * Drives a panel whose levers and check button carry the same component, with the object's tag
 * deciding the role. A lever hit by the pointer ray goes up and appends its leverID to
 * leverSequence; once as many levers are up as correctSequence has entries, the button turns red
 * and accepts a press, and CheckSequence compares the two lists. A match leads to EndPuzzle,
 * anything else lowers the levers and clears the record. The components find one another by
 * searching the scene for active Levers.
 */
#include "game/Scripts/Puzzles/Levers/Levers.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/base/FieldChecker.h"
#include "engine/core/DevelopmentOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/CameraController.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"
#include "game/Scripts/MusicController.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "game/Scripts/Puzzles/PuzzleSettings.h"

namespace {

constexpr const char* kLeverTag = "Lever";
constexpr const char* kButtonTag = "CheckButton";
const engine::Color kReady{1, 0, 0, 1};
const engine::Color kNotReady{1, 1, 1, 1};

// Tells whether some PuzzleSettings in the scene names this component as its script; CheckFields
// asks for the opening sounds only there, since InitPuzzle is what plays them.
bool IsPuzzleScript(const engine::Scene& scene, const Levers& levers) {
  for (PuzzleSettings* settings : scene.ComponentsOfType<PuzzleSettings>())
    if (settings->puzzleScript.Get() == &levers) return true;
  return false;
}

}  // namespace

void Levers::CheckFields(engine::FieldChecker& checker) const {
  const auto require = [&](const Clip& clip, const char* field, const char* use) {
    if (clip.path.empty()) checker.Report(field, std::string("set the clip played ") + use);
  };
  const std::string& tag = object().tag;
  if (tag == kLeverTag) {
    if (!buttonAnimator.WasSet())
      checker.Report("buttonAnimator",
                     "a lever must name the check button's AnimationController (\"@button:AnimationController\")");
    require(SFXContador, "SFXContador", "when the third lever goes up");
    if (SFXssubirPalanca.size() < AudioManager::shuffleListLimits.minCount)
      checker.Report("SFXssubirPalanca", "a shuffled lever sound needs at least 2 clips, the list holds " +
                                             std::to_string(SFXssubirPalanca.size()));
  } else if (tag == kButtonTag) {
    if (!object().GetComponent<engine::Renderer>())
      checker.Report("buttonRenderer", "the check button's object needs a renderer (its colour shows readiness)");
    if (!object().GetComponent<engine::AnimationController>())
      checker.Report("buttonAnimator", "the check button's object needs an AnimationController");
    require(SFXfallo, "SFXfallo", "for a wrong order");
    require(SFXContadorClick, "SFXContadorClick", "when the ready button is pressed");
    require(SFXcorrecto, "SFXcorrecto", "for the right order");
  }
  if (IsPuzzleScript(object().scene(), *this)) {
    require(startSound, "startSound", "when the puzzle opens");
    require(wildtrackContadores, "wildtrackContadores", "on the wildtrack while the puzzle is open");
  }
}

void Levers::OnFirstFrame() {
  animator = object().GetComponent<engine::AnimationController>();
  // Must follow the animator lookup: it writes isOn to the controller, so a lever that starts
  // raised is shown raised.
  UpdateLeverState();
  // Only the button finds its renderer and controller on its own object; a lever keeps the
  // buttonAnimator set for it, which PlayButtonAnimation needs.
  if (object().tag == kButtonTag) {
    buttonRenderer = object().GetComponent<engine::Renderer>();
    buttonAnimator = object().GetComponent<engine::AnimationController>();
    UpdateButtonState();
  }
}

void Levers::OnFrame() {
  if (engine::DevelopmentShortcutsEnabled() && engine::Input::KeyReleased("K") && PanelIsOpenPuzzle()) EndPuzzle();
  if (engine::Input::ButtonPressed(engine::kPrimaryButton)) {
    engine::RaycastHit hit;
    if (engine::Physics::RaycastFromScreen(engine::Input::PointerPosition(), hit) && hit.object == &object()) {
      if (object().tag == kLeverTag) {
        TurnOnLever();
      } else if (object().tag == kButtonTag && AreAllLeversOn()) {
        // The check may lower the levers, but readiness was already tested, so the press animation
        // and click follow a right and a wrong order alike.
        CheckSequence();
        ButtonPressedAnimation();
      }
    }
  }
  if (object().tag == kButtonTag) UpdateButtonState();
}

void Levers::InitPuzzle() {
  Puzzle::InitPuzzle();
  // Cleared at each opening; left true from an earlier ending, it would make EndPuzzle return at
  // once.
  panelEnded = false;
  PlaySound(startSound);
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->SwitchWT(wildtrackContadores);
}

void Levers::CheckPuzzleCompleted() {}

void Levers::EndPuzzle() {
  // Several components may ask in one frame (the K shortcut reaches every enabled one).
  if (*panelEnded) return;
  // Set before the other calls, so that a second EndPuzzle reached from one of them stops at the
  // test above.
  panelEnded = true;
  Puzzle::EndPuzzle();
  if (CameraController* camera = GameManager::CamManagerFor(*this)) camera->FadeToGameTransition();
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->StartHighlights();
  StartSequence(StartMusic());
}

void Levers::TurnOnLever() {
  if (isOn) return;
  // Set before the levers are counted, because this one must count too: with three entries in
  // correctSequence, the third lever makes the count 3 and plays the button animation, while a
  // fourth makes it 4 and drops them all.
  isOn = true;
  UpdateLeverState();
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFXShuffle(SFXssubirPalanca);
  if (AreAllLeversOn()) PlayButtonAnimation();
  // A lever with leverID -1 counts as raised but leaves no entry, so the record can be shorter
  // than the raised count; CheckSequence then resets on length alone.
  if (leverID != -1) AddLeverToSequence();
  // More levers up than the solution holds: the button can never be ready, so the panel drops
  // them all as for a wrong order and the player starts again.
  if (RaisedLeverCount() > static_cast<int>(correctSequence.size())) {
    ResetAllLevers();
    if (SFXfallo) PlaySound(SFXfallo);
  }
}

void Levers::UpdateLeverState() {
  // The button is never up, and its controller has no "LeverOn" to set.
  if (animator && object().tag != kButtonTag) animator->SetBool("LeverOn", isOn);
}

void Levers::AddLeverToSequence() { leverSequence->push_back(leverID); }

void Levers::CheckSequence() {
  const std::vector<int>& recorded = *leverSequence;
  if (recorded.size() != correctSequence.size()) return ResetAllLevers();
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    if (recorded[i] != correctSequence[i]) {
      ResetAllLevers();
      PlaySound(SFXfallo);
      return;
    }
  }
  engine::Log::Info("Correct sequence! Puzzle solved.");
  PlaySound(SFXcorrecto);
  EndPuzzle();
}

void Levers::ResetAllLevers() {
  for (Levers* levers : object().scene().ComponentsOfType<Levers>()) {
    // The same filter as in RaisedLeverCount, so that count is 0 after a reset.
    if (!levers->object().activeInHierarchy()) continue;
    levers->isOn = false;
    levers->UpdateLeverState();
  }
  // Without this, the next attempt's numbers would follow the old ones and the lengths would no
  // longer agree.
  leverSequence->clear();
}

int Levers::RaisedLeverCount() const {
  int count = 0;
  for (Levers* levers : object().scene().ComponentsOfType<Levers>())
    if (levers->object().activeInHierarchy() && levers->isOn) ++count;
  return count;
}

bool Levers::AreAllLeversOn() const { return RaisedLeverCount() == static_cast<int>(correctSequence.size()); }

void Levers::UpdateButtonState() {
  if (!buttonRenderer) {
    ReportEmptyOnce(reportedNoButtonRenderer, "buttonRenderer");
    return;
  }
  const engine::Color colour = AreAllLeversOn() ? kReady : kNotReady;
  engine::Material* material = buttonRenderer->GetMaterial();
  if (!material) {
    buttonRenderer->color = colour;  // drawn with the default material: the renderer's colour shows it
    return;
  }
  // The button colours a material of its own, not the asset that other renderers share.
  if (!ownButtonMaterial) {
    buttonRenderer->material.value = std::make_shared<engine::Material>(*material);
    // Fetched again because the pointer still refers to the shared asset, and colouring that would
    // tint the other renderers.
    material = buttonRenderer->GetMaterial();
    ownButtonMaterial = true;
  }
  material->SetColor("_Color", colour);
}

void Levers::PlayButtonAnimation() {
  // Every lever must name the button's controller (the checker says so); one line if it does not.
  if (!buttonAnimator) return ReportEmpty("buttonAnimator");
  buttonAnimator->SetTrigger("ButtonPress");
  PlaySound(SFXContador);
}

void Levers::ButtonPressedAnimation() {
  if (!buttonAnimator) return ReportEmpty("buttonAnimator");
  buttonAnimator->SetTrigger("Pressed");
  PlaySound(SFXContadorClick);
}

// A Levers component of the panel counts as the open script even if it is not this one, so a lever
// or the button can answer when the script sits on another object.
bool Levers::PanelIsOpenPuzzle() const {
  const GameManager* game = GameManager::instance.Get();
  const PuzzleManager* puzzles = game ? game->puzzleManager.Get() : nullptr;
  return puzzles && puzzles->currentPuzzle &&
         dynamic_cast<const Levers*>(puzzles->currentPuzzle->puzzleScript.Get()) != nullptr;
}

void Levers::PlaySound(const Clip& clip) {
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFX(clip);
}

engine::Sequence Levers::StartMusic() {
  co_await engine::Wait(2.0);
  // Looked up after the wait, since the manager may have gone during those two seconds.
  AudioManager* audio = GameManager::AudioManagerFor(*this);
  if (!audio) co_return;
  // The two steps are independent: a missing wtAudioSource is reported and the music still starts.
  if (audio->wtAudioSource)
    audio->wtAudioSource->Pause();
  else
    audio->ReportEmpty("wtAudioSource");
  if (audio->mController)
    audio->mController->PlayMusic();
  else
    audio->ReportEmpty("mController");
}
