/*
 * Turns a tap on an ingredient into progress of the recipe. Each ingredient casts its own ray from
 * the pointer and reacts when the ray hits its own object, then moves two separate counters: the
 * class-wide currentIndex, which picks the object to show, and the manager's currentTriggerIndex,
 * which picks the animation step. The manager is needed for everything here, so a frame without
 * one ends early.
 */
#include "game/KitchenFolder/Scripts/IngredientInteraction.h"

#include "engine/base/FieldChecker.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/KitchenFolder/Scripts/IngredientManager.h"

namespace {
// One collider of another kind than PolygonCollider is enough; an object with polygon colliders
// alone, or with none, gives false.
bool HasRayCollider(const engine::SceneObject& object) {
  for (const engine::Collider* collider : object.GetComponents<engine::Collider>())
    if (!dynamic_cast<const engine::PolygonCollider*>(collider)) return true;
  return false;
}
}  // namespace

void IngredientInteraction::CheckFields(engine::FieldChecker& checker) const {
  if (!HasRayCollider(object()))
    checker.Report("ingredientManager",
                   "the ingredient carries no 3D collider, so no tap can reach it; add a BoxCollider, "
                   "SphereCollider or MeshCollider");
  if (Tuna.WasSet() && !TunaPot.WasSet())
    checker.Report("TunaPot", "an ingredient that names the Tuna must name the TunaPot a tap on the tuna shows");
}

void IngredientInteraction::OnFrame() {
  Interact = false;
  IngredientManager* manager = ingredientManager.Get();
  if (!manager) {
    // Once: the manager stays missing, and the frame step would say so every frame.
    ReportEmptyOnce(reportedManager, "ingredientManager");
    return;
  }
  if (engine::Input::ButtonPressed("Fire1")) {
    const engine::Vector2 pointer = engine::Input::PointerPosition();
    engine::RaycastHit hit;
    if (engine::Physics::RaycastFromScreen(pointer, hit) && hit.object == &object()) {
      ActivateNextIngredient();
      manager->ActivateNextTrigger();
      if (destroy) object().scene().Destroy(object());
    }
    // Cast again: the ingredient just shown may stand in the way now.
    if (Tuna && engine::Physics::RaycastFromScreen(pointer, hit) && hit.object == Tuna.Get()) {
      if (TunaPot)
        TunaPot->SetActive(true);
      else
        ReportEmpty("TunaPot");
      if (destroy) object().scene().Destroy(object());
    }
  }
  // The manager's own frame step runs later and moves 7 on to 8, so this holds for the rest of one
  // frame. If the second of five ingredients is tapped and all five run, the second to fifth add
  // four in total.
  if (manager->currentTriggerIndex == IngredientManager::kTurningPoint) ++*currentIndex;
}

// Needs a set ingredientManager, which OnFrame has checked before calling.
void IngredientInteraction::ActivateNextIngredient() {
  IngredientManager& manager = *ingredientManager;
  const int index = *currentIndex;
  // The extra counts at the turning point can carry the index past the list; then nothing is shown
  // and the index stays as it is.
  if (index < 0 || static_cast<std::size_t>(index) >= manager.UncookedIngredients.size()) return;
  // An empty entry is reported but still counted below, so it can't hold up the ingredients after
  // it.
  if (const auto& next = manager.UncookedIngredients[static_cast<std::size_t>(index)])
    next->SetActive(true);
  else
    manager.ReportEmpty("UncookedIngredients[" + std::to_string(index) + "]");
  ++*currentIndex;
}
