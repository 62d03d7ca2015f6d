// The dialogue panel driver: writes each phrase one UTF-16 unit at a time with a voice sound
// per unit, shows the speaker's portrait, and on presses completes, advances or closes the
// dialogue, then runs the dialogue's end action.
//
// Update order: runs after the camera controller's tap dispatch, so a press that advances or
// closes a dialogue is seen by the dispatch while `dialogueEnabled` is still true and never
// also reaches the room. A press counts wherever it lands, on the UI too: the panel's images
// may take taps without keeping the dialogue from advancing.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "game/Scripts/Dialogues/SO_Dialogue.h"
#include "game/Scripts/GameEvents.h"

class DialogueManager : public engine::Component {
 public:
  static constexpr int updateOrder = 100;

  DialogueAction OnStartDialogue;
  DialogueAction OnNextDialogue;
  DialogueAction OnSkipDialogue;
  DialogueAction OnDialogueFinished;
  engine::Ref<engine::SceneObject> dialoguePanel;
  engine::Ref<engine::TextElement> dialogueText;
  engine::Ref<engine::ImageElement> dialogueImage;
  int charPerSec = 6;
  float charTiming = 0;  // seconds per character
  bool dialogueEnabled = false;
  engine::Asset<DialogueData> dialogueData;
  int dialogueIndex = 0;
  bool dialogueFinishedWriting = false;
  std::string finalText;
  std::string currentText;
  int charCount = 0;    // UTF-16 units of finalText
  int currentChar = 0;  // next unit to write
  std::vector<engine::Asset<engine::AudioClip>> clipList;
  engine::Ref<engine::AudioSource> audioSrc;

  static constexpr auto fields =
      engine::Fields(engine::Runtime("OnStartDialogue", &DialogueManager::OnStartDialogue),
                     engine::Runtime("OnNextDialogue", &DialogueManager::OnNextDialogue),
                     engine::Runtime("OnSkipDialogue", &DialogueManager::OnSkipDialogue),
                     engine::Runtime("OnDialogueFinished", &DialogueManager::OnDialogueFinished),
                     engine::Required("dialoguePanel", &DialogueManager::dialoguePanel),
                     engine::Required("dialogueText", &DialogueManager::dialogueText),
                     engine::Required("dialogueImage", &DialogueManager::dialogueImage),
                     engine::Designer("charPerSec", &DialogueManager::charPerSec, engine::AtLeast(1)),
                     engine::Runtime("charTiming", &DialogueManager::charTiming),
                     engine::Runtime("dialogueEnabled", &DialogueManager::dialogueEnabled),
                     engine::Runtime("dialogueData", &DialogueManager::dialogueData),
                     engine::Runtime("dialogueIndex", &DialogueManager::dialogueIndex),
                     engine::Runtime("dialogueFinishedWriting", &DialogueManager::dialogueFinishedWriting),
                     engine::Runtime("finalText", &DialogueManager::finalText),
                     engine::Runtime("currentText", &DialogueManager::currentText),
                     engine::Runtime("charCount", &DialogueManager::charCount),
                     engine::Runtime("currentChar", &DialogueManager::currentChar),
                     engine::Required("clipList", &DialogueManager::clipList, engine::NonEmpty()),
                     engine::Runtime("audioSrc", &DialogueManager::audioSrc));

  void OnCreate() override;
  void OnFrame() override;
  void CheckFields(engine::FieldChecker& checker) const;

  /// Starts showing `dialogueData` from its first phrase (its first unit is written at once).
  void InitDialogue(const engine::Asset<DialogueData>& dialogueData);
  /// Moves to the next phrase, or closes the dialogue after the last one.
  void UpdateDialogue();
  /// One typewriter step: writes one unit with a voice sound, waits about `charTiming` seconds.
  engine::Sequence ShowCharacter();
  /// Shows the whole current phrase at once and marks it written.
  void CompleteCurrentDialogue();
  /// Closes the panel and runs the end actions (nothing when no dialogue shows).
  void FinishDialogue();
  /// True when this frame's press of the primary button goes to a showing dialogue (before
  /// this manager's per-frame step) or went to one (after it): other readers of the press,
  /// whatever their update order, leave it to the dialogue.
  bool TakesPressThisFrame() const;
  /// The scene object that speaks the next dialogue started (the tapped one): when the panel's
  /// usual place would cover it, the panel shows at the mirrored place (bottom to top).
  void SetNextSpeaker(engine::SceneObject& speaker);
  /// Whether the dialogue on screen started during this frame.
  bool StartedThisFrame() const;

 private:
  void ShowPhrase(int index);
  void ShowText(const std::string& text);
  void PlayVoice();
  bool PanelHidden() const;
  void PlacePanelBeside(const engine::SceneObject* speaker);
  void RunEndAction(const DialogueData& data);

  std::u16string finalUnits;    // finalText in UTF-16 units
  std::u16string writtenUnits;  // currentText in UTF-16 units
  long long startedFrame = -1;  // frame in which the shown dialogue started
  long long handledFrame = -1;  // last frame whose press this manager has handled
  long long tookFrame = -1;     // last frame whose press went to a showing dialogue
  engine::Ref<engine::SceneObject> nextSpeaker;
};
