// A tappable ingredient of the kitchen: a tap on it shows the next uncooked ingredient, fires
// the next recipe step and (with `destroy`) removes it; a tap on the tuna puts the tuna in
// the pot. The index of the next uncooked ingredient is shared by every ingredient and starts
// at 0 again whenever a scene is put in place.
#pragma once

#include "engine/base/Fields.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/level/ClassWideField.h"

class IngredientManager;

class IngredientInteraction : public engine::Component {
 public:
  engine::Ref<IngredientManager> ingredientManager;
  bool Interact = false;  ///< Cleared at the start of every frame step; nothing sets it.
  /// Index in the manager's UncookedIngredients of the next one to show, shared by all.
  static inline engine::ClassWide<int> currentIndex{0};
  engine::ClassWideField<&currentIndex> currentIndexField;
  bool destroy = true;
  engine::Ref<engine::SceneObject> Tuna;     ///< Optional: the tuna, which a tap puts in the pot.
  engine::Ref<engine::SceneObject> TunaPot;  ///< The tuna in the pot; needed when Tuna is set.

  static constexpr auto fields =
      engine::Fields(engine::Required("ingredientManager", &IngredientInteraction::ingredientManager),
                     engine::Runtime("Interact", &IngredientInteraction::Interact),
                     engine::Runtime("currentIndex", &IngredientInteraction::currentIndexField),
                     engine::Designer("destroy", &IngredientInteraction::destroy),
                     engine::Designer("Tuna", &IngredientInteraction::Tuna),
                     engine::Designer("TunaPot", &IngredientInteraction::TunaPot));

  void CheckFields(engine::FieldChecker& checker) const;
  void OnFrame() override;

 private:
  void ActivateNextIngredient();

  bool reportedManager = false;
};
