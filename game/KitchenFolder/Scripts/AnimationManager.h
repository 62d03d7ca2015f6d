// Advances the recipe for each of three ingredients whose `Interact` flag is up. Nothing in
// the game raises that flag, so this only acts when level content does.
#pragma once

#include "engine/base/Fields.h"
#include "engine/core/Component.h"

class IngredientInteraction;
class IngredientManager;

class AnimationManager : public engine::Component {
 public:
  engine::Ref<IngredientInteraction> ingredientInteraction;
  engine::Ref<IngredientInteraction> ingredientInteraction2;
  engine::Ref<IngredientInteraction> ingredientInteraction3;
  engine::Ref<IngredientManager> ingredientManager;

  static constexpr auto fields =
      engine::Fields(engine::Designer("ingredientInteraction", &AnimationManager::ingredientInteraction),
                     engine::Designer("ingredientInteraction2", &AnimationManager::ingredientInteraction2),
                     engine::Designer("ingredientInteraction3", &AnimationManager::ingredientInteraction3),
                     engine::Required("ingredientManager", &AnimationManager::ingredientManager));

  void OnFrame() override;
};
