/*
 * Polls three ingredient references every frame and advances the shared recipe once for each
 * raised flag, so two raised flags fire two steps in one frame.
 */
#include "game/KitchenFolder/Scripts/AnimationManager.h"

#include "game/KitchenFolder/Scripts/IngredientInteraction.h"
#include "game/KitchenFolder/Scripts/IngredientManager.h"

void AnimationManager::OnFrame() {
  for (const auto* ingredient : {&ingredientInteraction, &ingredientInteraction2, &ingredientInteraction3}) {
    // An ingredient already used and removed is skipped.
    if (!*ingredient || !(*ingredient)->Interact) continue;
    // Leaves the whole loop, since one manager serves all three ingredients.
    if (!ingredientManager) return ReportEmpty("ingredientManager");
    ingredientManager->ActivateNextTrigger();
  }
}
