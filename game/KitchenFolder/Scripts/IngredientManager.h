// The kitchen's recipe: a counter of animation steps fired one per used ingredient, the
// uncooked ingredients shown one by one, the turning point at step 7 (the ingredients rise,
// the tomato can goes, the tuna moves) and the spoon shown once every uncooked ingredient is.
//
// It runs its frame step after every IngredientInteraction (updateOrder), so a tap that fires
// step 7 is followed in the same frame by the turning point; the class-wide ingredient index
// then grows once for the tapped ingredient and once for each ingredient after it in scene
// order (see IngredientInteraction).
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class IngredientManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> UncookedIngredients;
  std::vector<engine::Ref<engine::AnimationController>> ingredientAnimators;
  std::vector<std::string> animationTriggers;
  int currentTriggerIndex = 0;  ///< The next recipe step.
  bool allIngredients = false;  ///< Every uncooked ingredient is active; recomputed each frame.
  engine::Ref<engine::AnimationController> Ingredientes;
  engine::Ref<engine::AnimationController> Tuna;  ///< Optional.
  engine::Ref<engine::SceneObject> BoteTomate;
  engine::Ref<engine::SceneObject> spoon;  ///< Optional.

  static constexpr auto fields =
      engine::Fields(engine::Designer("UncookedIngredients", &IngredientManager::UncookedIngredients),
                     engine::Designer("ingredientAnimators", &IngredientManager::ingredientAnimators),
                     engine::Designer("animationTriggers", &IngredientManager::animationTriggers),
                     engine::Runtime("currentTriggerIndex", &IngredientManager::currentTriggerIndex),
                     engine::Runtime("allIngredients", &IngredientManager::allIngredients),
                     engine::Required("Ingredientes", &IngredientManager::Ingredientes),
                     engine::Designer("Tuna", &IngredientManager::Tuna),
                     engine::Required("BoteTomate", &IngredientManager::BoteTomate),
                     engine::Designer("spoon", &IngredientManager::spoon));

  /// After the ingredients' frame steps.
  static constexpr int updateOrder = 10;
  /// The recipe step at which the ingredients rise and the tomato can goes.
  static constexpr int kTurningPoint = 7;

  bool AllIngredients() const { return allIngredients; }

  void CheckFields(engine::FieldChecker& checker) const;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  /// Sets the trigger of the next recipe step on its controller and moves the index on;
  /// past the last step it does nothing.
  void ActivateNextTrigger();

 private:
  void CheckAllIngredientsActive();
  void SetTriggerOn(const engine::Ref<engine::AnimationController>& controller, const char* field, const char* trigger);
};
