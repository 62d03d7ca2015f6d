/*
 * Runs a dialogue from its first phrase to its end action. InitDialogue stores the asset and calls
 * ShowPhrase, which resets the text state and starts a chain of ShowCharacter steps, each writing
 * one unit and starting the next until CompleteCurrentDialogue marks the phrase written. A press
 * in OnFrame either completes the phrase or goes through UpdateDialogue to the next one, and after
 * the last to FinishDialogue. Recorded frame numbers keep a press from acting on a dialogue that
 * appeared after it, and tell other readers whom the press belonged to.
 */
#include "game/Scripts/Dialogues/DialogueManager.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Utf16.h"
#include "game/Scripts/CameraController.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"

void DialogueManager::OnCreate() {
  dialogueEnabled = false;
  audioSrc = object().GetComponent<engine::AudioSource>();
  if (!audioSrc)
    ReportProblem("audioSrc", "the manager's object carries no AudioSource; phrases are written without voice sounds");
  if (clipList.empty()) ReportProblem("clipList", "no voice clips; phrases are written without voice sounds");
  if (charPerSec < 1)
    ReportProblem("charPerSec", std::to_string(charPerSec) + " is below 1; writing at 1 character per second");
  // The lower limit of 1 prevents a division by zero or a negative time. The default of 6
  // characters per second gives about 0.167 s.
  charTiming = 1.0f / static_cast<float>(std::max(charPerSec, 1));
}

void DialogueManager::CheckFields(engine::FieldChecker& checker) const {
  if (!object().GetComponent<engine::AudioSource>())
    checker.Report("audioSrc",
                   "the manager's object carries no AudioSource for the voice sounds; add one beside the "
                   "DialogueManager");
  for (std::size_t i = 0; i < clipList.size(); ++i)
    if (!clipList[i]) checker.Report("clipList/" + std::to_string(i), "every voice sound must name a clip");
}

void DialogueManager::OnFrame() {
  // Any press counts, also one that landed on the UI (the panel's own images included).
  if (!engine::Input::ButtonWentDown("Fire1")) return;
  const long long frame = engine::Time::FrameCount();
  // Must come before handledFrame is set: after that, TakesPressThisFrame returns the stored
  // tookFrame answer instead of working it out from the current state.
  if (TakesPressThisFrame()) tookFrame = frame;
  handledFrame = frame;
  // A dialogue started during this frame's steps did not show when the press came.
  if (dialogueData && startedFrame == frame) return;
  if (dialogueData && dialogueFinishedWriting)
    UpdateDialogue();
  else
    CompleteCurrentDialogue();
}

// An empty asset or one without phrases is turned away before any state changes, so a dialogue
// already showing stays as it is.
void DialogueManager::InitDialogue(const engine::Asset<DialogueData>& dialogue) {
  if (!dialogue) return ReportEmpty("dialogueData");
  if (dialogue->phrases.empty()) {
    ReportProblem("dialogueData", "\"" + dialogue.path + "\" has no phrases; nothing shown");
    return;
  }
  dialogueData = dialogue;
  startedFrame = engine::Time::FrameCount();
  dialogueIndex = 0;
  dialogueFinishedWriting = false;
  if (CameraController* camera = GameManager::CamManagerFor(*this)) camera->TurnOffOutlineFX();
  if (dialoguePanel) {
    PlacePanelBeside(nextSpeaker.Get());
    // The speaker counts for one dialogue; a later one started without a speaker gets the panel's
    // usual place.
    nextSpeaker.Reset();
    dialoguePanel->SetActive(true);
    // Started on the way to another place, the panel shows once the camera is there.
    if (CameraController* camera = GameManager::instance ? GameManager::instance->camManager.Get() : nullptr)
      camera->HoldUntilArrival(*dialoguePanel);
  } else
    ReportEmpty("dialoguePanel");
  if (!dialogueText) ReportEmpty("dialogueText");  // once per dialogue, not per character
  dialogueEnabled = true;
  ShowPhrase(0);
}

void DialogueManager::UpdateDialogue() {
  dialogueFinishedWriting = false;
  ++dialogueIndex;
  // With 3 phrases the index goes 0, 1, 2, and the press that makes it 3 closes the dialogue.
  if (!dialogueData || dialogueIndex >= static_cast<int>(dialogueData->phrases.size())) return FinishDialogue();
  ShowPhrase(dialogueIndex);
}

// Puts phrase `index` on screen, empty, with its portrait, and writes its first unit.
void DialogueManager::ShowPhrase(int index) {
  const Phrase& phrase = dialogueData->phrases[static_cast<std::size_t>(index)];
  finalText = phrase.dialogue;
  // Steps are counted in UTF-16 units, not bytes: a precomposed accented letter takes one step, an
  // emoji outside the basic plane takes two.
  finalUnits = engine::Utf8ToUtf16(finalText);
  currentText.clear();
  writtenUnits.clear();
  if (dialogueImage)
    dialogueImage->SetSprite(phrase.characterImage);
  else
    ReportEmpty("dialogueImage");
  ShowText(currentText);
  currentChar = 0;
  charCount = static_cast<int>(finalUnits.size());
  if (charCount == 0) {
    // Nothing to write: the phrase counts as written at once, without a voice sound.
    ReportProblem("dialogueData",
                  "\"" + dialogueData.path + "\" phrase " + std::to_string(index) + " has no text; shown as written");
    return CompleteCurrentDialogue();
  }
  StartSequence(ShowCharacter());
}

engine::Sequence DialogueManager::ShowCharacter() {
  if (currentChar >= 0 && currentChar < charCount) writtenUnits += finalUnits[static_cast<std::size_t>(currentChar)];
  // Converts the whole written part again rather than the new unit alone, so that the two halves
  // of a surrogate pair join into one character once both are there.
  currentText = engine::Utf16ToUtf8(writtenUnits);
  PlayVoice();
  ++currentChar;
  ShowText(currentText);
  const int jitter = engine::Random::Range(-10, 10);
  // The jitter shifts each wait by up to about 0.1 s. At 6 characters per second the waits run
  // from about 0.07 s to a little over 0.25 s.
  co_await engine::Wait(static_cast<double>(charTiming) + jitter / 100.0);
  // The wait follows the last unit too, so until it ends a press still completes the phrase
  // instead of moving on.
  if (currentChar < charCount)
    StartSequence(ShowCharacter());
  else
    CompleteCurrentDialogue();
}

void DialogueManager::PlayVoice() {
  if (clipList.empty() || !audioSrc) return;  // reported once, on creation
  // Using the result as an index relies on Range leaving out its upper bound.
  const int pick = engine::Random::Range(0, static_cast<int>(clipList.size()));
  audioSrc->SetClip(clipList[static_cast<std::size_t>(pick)]);
  if (!PanelHidden()) audioSrc->Play();  // no voice for text the fade still hides
}

void DialogueManager::SetNextSpeaker(engine::SceneObject& speaker) { nextSpeaker = &speaker; }

void DialogueManager::PlacePanelBeside(const engine::SceneObject* speaker) {
  engine::UIRect* rect = dialoguePanel->GetComponent<engine::UIRect>();
  if (!rect) return;
  // Reset first, so that ScreenRect below measures the usual place and not the mirrored one left
  // by an earlier dialogue.
  rect->mirroredVertically = false;
  const engine::Camera* camera = engine::Camera::Main();
  if (!speaker || !camera) return;
  const engine::Vector3 at = camera->WorldToScreenPoint(speaker->transform().position());
  const engine::Vector4 usual = rect->ScreenRect();  // x, y, width, height
  // For a panel at x 0, y 0 with width 800 and height 200, a speaker at (400, 150) is covered and
  // the panel is mirrored; at (400, 300) it stays.
  const bool covered = at.x >= usual.x && at.x <= usual.x + usual.z && at.y >= usual.y && at.y <= usual.y + usual.w;
  rect->mirroredVertically = covered;
}

bool DialogueManager::PanelHidden() const {
  const engine::UIRect* rect = dialoguePanel ? dialoguePanel->GetComponent<engine::UIRect>() : nullptr;
  // A missing panel or UIRect counts as not hidden, so the voice still plays.
  return rect && rect->HiddenNow();
}

bool DialogueManager::StartedThisFrame() const { return dialogueData && startedFrame == engine::Time::FrameCount(); }

void DialogueManager::CompleteCurrentDialogue() {
  // Stops the pending typewriter step first; otherwise it would append its unit to text that is
  // already complete.
  StopAllSequences();
  currentText = finalText;
  writtenUnits = finalUnits;
  dialogueFinishedWriting = true;
  ShowText(finalText);
}

// The order matters: dialogueEnabled is cleared before the end action runs, so its value
// afterwards tells whether that action started another dialogue.
void DialogueManager::FinishDialogue() {
  if (!dialogueEnabled) return;
  ShowText("");
  if (dialoguePanel) dialoguePanel->SetActive(false);
  dialogueEnabled = false;
  if (OnDialogueFinished.HasListeners()) OnDialogueFinished.Raise();
  // The data is let go before the end action, so that a dialogue the action starts (a
  // puzzle's start dialogue) keeps its own data and can be advanced and closed.
  const engine::Asset<DialogueData> finished = dialogueData;
  dialogueData = {};
  if (!finished) return;
  RunEndAction(*finished);
  // The closing dialogue's highlights apply unless its end action started another dialogue;
  // that one's own flag applies when it closes.
  if (finished->enableHighlights && !dialogueEnabled) {
    if (CameraController* camera = GameManager::CamManagerFor(*this)) camera->TurnOnOutlineFX();
    if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->StartHighlights();
  }
}

bool DialogueManager::TakesPressThisFrame() const {
  const long long frame = engine::Time::FrameCount();
  // Once the press is handled, the live state may have changed. If a press in frame 120 closes the
  // dialogue, dialogueEnabled is false, but tookFrame is 120 and the answer stays true.
  if (handledFrame == frame) return tookFrame == frame;
  // A dialogue started in this frame does not claim the press, which may be the very tap that
  // opened it.
  return engine::Input::ButtonWentDown("Fire1") && dialogueEnabled && dialogueData && startedFrame != frame;
}

void DialogueManager::RunEndAction(const DialogueData& data) {
  // If the manager an action needs is not found, the action is skipped and FinishDialogue goes on
  // to the highlights.
  switch (data.triggerEvent) {
    case DialogueTrigger::NoTrigger: break;
    case DialogueTrigger::TriggerPuzzle:
      if (PuzzleManager* puzzles = GameManager::PuzzleManagerFor(*this)) puzzles->StartPuzzle(data.PuzzleID);
      break;
    case DialogueTrigger::TriggerCamMovement:
      if (GameManager* game = GameManager::InstanceFor(*this)) game->MoveCamera(data.camPuzzlePosition);
      break;
    case DialogueTrigger::TriggerLoadScene:
      if (GameManager* game = GameManager::InstanceFor(*this)) game->EndLevel();
      break;
    default: engine::Log::Info("Dialogue trigger not assigned");
  }
}

void DialogueManager::ShowText(const std::string& text) {
  // Silent when the element is missing, because InitDialogue has reported that already.
  if (dialogueText) dialogueText->SetText(text);
}
