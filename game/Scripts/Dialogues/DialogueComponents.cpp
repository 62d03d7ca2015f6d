// Registers this subsystem's component types and the dialogue assets with the engine.
#include "engine/base/AssetKinds.h"
#include "engine/base/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/Dialogues/DialogueSwitcher.h"
#include "game/Scripts/Dialogues/SO_Dialogue.h"
#include "game/Scripts/Puzzles/PuzzleSettings.h"

void RegisterDialogueComponents() {
  engine::ComponentRegistry::Register<DialogueManager>("DialogueManager");
  engine::ComponentRegistry::Register<DialogueSwitcher>("DialogueSwitcher");
  // Ties the file suffix to DialogueData: the handler asks the store for the given path as that
  // type.
  engine::AssetKinds::Register(
      ".dialogue.json", [](engine::AssetStore& store, const std::string& path, std::vector<engine::Problem>& problems) {
        // The returned asset is not used here; the call serves to load the file and collect its
        // problems in the caller's list.
        store.Get<DialogueData>(path, &problems);
      });
}
