// Registers the kitchen chapter's component types: the kitchen puzzle and the cleaning puzzle.
#include "engine/core/ComponentRegistry.h"
#include "game/KitchenFolder/Scripts/AnimationManager.h"
#include "game/KitchenFolder/Scripts/IngredientInteraction.h"
#include "game/KitchenFolder/Scripts/IngredientManager.h"
#include "game/KitchenFolder/Scripts/Sal.h"
#include "game/KitchenFolder/Scripts/SpoonDrag.h"
#include "game/KitchenFolder/Scripts/Titaina.h"
#include "game/Scripts/Puzzles/Cleaning/Cleaning.h"

// The strings repeat the class names by hand, so renaming a class leaves its registered name
// unchanged until the string is edited too. Cleaning sits outside the kitchen folder but is
// registered with it. A new kitchen component needs its header included above and a line here.
void RegisterKitchenComponents() {
  engine::ComponentRegistry::Register<Titaina>("Titaina");
  engine::ComponentRegistry::Register<IngredientManager>("IngredientManager");
  engine::ComponentRegistry::Register<IngredientInteraction>("IngredientInteraction");
  engine::ComponentRegistry::Register<AnimationManager>("AnimationManager");
  engine::ComponentRegistry::Register<SpoonDrag>("SpoonDrag");
  engine::ComponentRegistry::Register<Sal>("Sal");
  engine::ComponentRegistry::Register<Cleaning>("Cleaning");
}
