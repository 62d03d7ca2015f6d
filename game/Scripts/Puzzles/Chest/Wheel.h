// One number wheel of the chest's padlock. A press on its upper tap area turns it one digit
// forward (+36 degrees about its own x axis), on its lower tap area one digit back; after each
// turn the chest checks its combination. It works whenever its object is active, opened puzzle
// or not, and stops turning once the chest is solved.
#pragma once

#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class Chest;

class Wheel : public engine::Component {
 public:
  engine::Ref<Chest> chest;
  int currentNumber = 0;  ///< The digit shown, 0 to 9; the object's start orientation must show it.
  engine::Ref<engine::SceneObject> colliderUp;
  engine::Ref<engine::SceneObject> colliderDown;

  static constexpr auto fields = engine::Fields(
      engine::Required("chest", &Wheel::chest),
      engine::Designer("currentNumber", &Wheel::currentNumber, engine::Between(0, 9)),
      engine::Required("colliderUp", &Wheel::colliderUp), engine::Required("colliderDown", &Wheel::colliderDown));

  /// One digit step turns the wheel by this many degrees; ten steps make a full turn.
  static constexpr float degreesPerDigit = 36.0f;

  void OnFrame() override;

 private:
  void Turn(int step);
};
