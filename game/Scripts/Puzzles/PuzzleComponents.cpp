// Registers this subsystem's component types and the key object assets with the engine.
#include "engine/base/AssetKinds.h"
#include "engine/base/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "game/Scripts/FreeRotate.h"
#include "game/Scripts/Highlight/HighlightIdentifier.h"
#include "game/Scripts/InteractableObject.h"
#include "game/Scripts/Puzzles/InteractPuzzle.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "game/Scripts/Puzzles/PuzzleSettings.h"
#include "game/Scripts/Puzzles/SO_KeyObject.h"

// Covers the components that puzzles share; the projector chapter's types have their own function,
// RegisterProjectorComponents.
void RegisterPuzzleComponents() {
  engine::ComponentRegistry::Register<PuzzleSettings>("PuzzleSettings");
  engine::ComponentRegistry::Register<PuzzleManager>("PuzzleManager");
  engine::ComponentRegistry::Register<InteractPuzzle>("InteractPuzzle");
  engine::ComponentRegistry::Register<FreeRotate>("FreeRotate");
  // Ties the file ending to a loader, so an asset with this ending is fetched from the store as a
  // KeyObject.
  engine::AssetKinds::Register(
      ".key.json", [](engine::AssetStore& store, const std::string& path, std::vector<engine::Problem>& problems) {
        // The result is dropped: the call is made for its work in the store and for the problems
        // list it is handed.
        store.Get<KeyObject>(path, &problems);
      });
}
