/*
 * Keeps the recipe's state, which the ingredients drive through ActivateNextTrigger and the spoon
 * reads through allIngredients. The first frame fires step 0 and hides the uncooked ingredients;
 * later frames recompute allIngredients and watch for the turning point. The physics step acts on
 * the flag left by the latest frame step.
 */
#include "game/KitchenFolder/Scripts/IngredientManager.h"

#include "engine/base/FieldChecker.h"
#include "engine/core/Scene.h"

void IngredientManager::CheckFields(engine::FieldChecker& checker) const {
  // Too few controllers is the error: 5 for 7 steps is reported, while 7 for 5 passes.
  if (ingredientAnimators.size() < animationTriggers.size())
    checker.Report("ingredientAnimators", std::to_string(ingredientAnimators.size()) + " controllers for " +
                                              std::to_string(animationTriggers.size()) +
                                              " recipe steps; give every entry of animationTriggers its controller");
}

void IngredientManager::OnFirstFrame() {
  // Fires step 0 before any tap, so the first tap fires step 1. With seven or more triggers, steps
  // 0 to 6 bring the index to 7, which takes six taps.
  ActivateNextTrigger();
  for (std::size_t i = 0; i < UncookedIngredients.size(); ++i) {
    if (UncookedIngredients[i])
      UncookedIngredients[i]->SetActive(false);
    else
      ReportEmpty("UncookedIngredients[" + std::to_string(i) + "]");
  }
}

void IngredientManager::OnFrame() {
  CheckAllIngredientsActive();
  if (currentTriggerIndex == kTurningPoint) {
    SetTriggerOn(Ingredientes, "Ingredientes", "SubirIngredientes");
    if (BoteTomate)
      object().scene().Destroy(*BoteTomate);
    else
      ReportEmpty("BoteTomate");
    // Moving on to 8 makes this block run once and lets the next ActivateNextTrigger call go on
    // from entry 8.
    currentTriggerIndex = kTurningPoint + 1;
  }
  // Set again every frame while the index stays at 8, including the frame of the turning point
  // itself.
  if (currentTriggerIndex == kTurningPoint + 1 && Tuna) Tuna->SetTrigger("MoveTuna");
}

void IngredientManager::OnPhysicsStep() {
  if (allIngredients && spoon) spoon->SetActive(true);
}

void IngredientManager::ActivateNextTrigger() {
  const auto step = static_cast<std::size_t>(currentTriggerIndex);
  // A negative index turns into a huge step in the cast above, which is well defined; both ends
  // are tested before step is used.
  if (currentTriggerIndex < 0 || step >= animationTriggers.size()) return;
  // A missing controller stops only its own step: the recipe still moves on.
  if (step < ingredientAnimators.size() && ingredientAnimators[step])
    ingredientAnimators[step]->SetTrigger(animationTriggers[step]);
  else
    ReportEmpty("ingredientAnimators[" + std::to_string(step) + "]");
  ++currentTriggerIndex;
}

void IngredientManager::CheckAllIngredientsActive() {
  // Starts from true and lets the first inactive entry clear it, so an empty list counts as all
  // active.
  allIngredients = true;
  for (const auto& ingredient : UncookedIngredients) {
    // An entry that is empty (or destroyed) is never active.
    if (!ingredient || !ingredient->activeSelf()) {
      allIngredients = false;
      return;
    }
  }
}

// The field name is passed along so that a missing controller is reported under the field the
// designer has to fill.
void IngredientManager::SetTriggerOn(const engine::Ref<engine::AnimationController>& controller, const char* field,
                                     const char* trigger) {
  if (!controller) return ReportEmpty(field);
  controller->SetTrigger(trigger);
}
