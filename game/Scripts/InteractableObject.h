// A tappable sprite of the room: what a tap does (open a puzzle, start a dialogue, try the
// final puzzle, or play a small effect), run a designer-set delay after the tap.
// Taps reach it only through the camera controller's tap dispatch.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class PuzzleSettings;
struct DialogueData;

/// What a tap on an interactable object does; stored as a 32-bit int.
enum class InteractionKind : int { TriggerPuzzle = 0, TriggerDialogue = 1, TriggerFinalPuzzle = 2, TriggerEffect = 3 };

constexpr auto EnumNames(InteractionKind) {
  return std::array<std::string_view, 4>{"TriggerPuzzle", "TriggerDialogue", "TriggerFinalPuzzle", "TriggerEffect"};
}

/// Level files give a kind by name or by any 32-bit number: a number outside the four kinds
/// loads, and a tap on its object only writes "Type not selected".
constexpr bool EnumAcceptsAnyNumber(InteractionKind) { return true; }

class InteractableObject : public engine::Component {
 public:
  bool isEnabled = false;
  float waitForSeconds = 0;  // seconds between the tap and the interaction
  InteractionKind kind = InteractionKind::TriggerPuzzle;
  engine::Asset<DialogueData> dialogue;
  engine::Ref<PuzzleSettings> puzzle;
  std::vector<engine::Ref<engine::SceneObject>> gameobjectsToEnable;
  std::vector<engine::Ref<engine::SceneObject>> gameobjectsToDisable;
  engine::Asset<engine::AudioClip> sfx;       // optional
  engine::Asset<engine::AudioClip> tapSound;  // optional: answers every accepted tap, any kind

  static constexpr auto fields = engine::Fields(
      engine::Designer("isEnabled", &InteractableObject::isEnabled),
      engine::Designer("waitForSeconds", &InteractableObject::waitForSeconds, engine::AtLeast(0)),
      engine::Designer("kind", &InteractableObject::kind), engine::Designer("dialogue", &InteractableObject::dialogue),
      engine::Designer("puzzle", &InteractableObject::puzzle),
      engine::Designer("gameobjectsToEnable", &InteractableObject::gameobjectsToEnable),
      engine::Designer("gameobjectsToDisable", &InteractableObject::gameobjectsToDisable),
      engine::Designer("sfx", &InteractableObject::sfx), engine::Designer("tapSound", &InteractableObject::tapSound));

  void CheckFields(engine::FieldChecker& checker) const;

  /// A tap reached this object: unless disabled or a dialogue shows, the interaction runs
  /// `waitForSeconds` later.
  void Interact();
  /// Runs the interaction now.
  void ExecuteInteraction();

 private:
  engine::Sequence StartInteraction();
  void PlayEffect();
  void SetListActive(const std::vector<engine::Ref<engine::SceneObject>>& list, const char* field, bool active);
};
