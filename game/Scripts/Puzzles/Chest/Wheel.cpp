/*
 * Turns a press into a digit step. OnFrame casts a ray from the pointer, compares the hit with
 * this wheel's two tap areas, calls Turn and then has the chest compare.
 */
#include "game/Scripts/Puzzles/Chest/Wheel.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Puzzles/Chest/Chest.h"

void Wheel::OnFrame() {
  if (!engine::Input::ButtonPressed(engine::kPrimaryButton)) return;
  if (!chest) return ReportEmpty("chest");
  if (chest->completed) return;  // a solved padlock no longer turns
  engine::RaycastHit hit;
  if (!engine::Physics::RaycastFromScreen(engine::Input::PointerPosition(), hit)) return;
  if (!colliderUp) return ReportEmpty("colliderUp");
  if (!colliderDown) return ReportEmpty("colliderDown");
  if (hit.object == colliderUp.Get())
    Turn(+1);
  else if (hit.object == colliderDown.Get())
    Turn(-1);
  else
    return;  // another wheel's tap area, the chest, or anything else
  chest->CheckSequence();
}

void Wheel::Turn(int step) {
  transform().Rotate(engine::Vector3(1, 0, 0), degreesPerDigit * static_cast<float>(step), engine::RotationSpace::Own);
  // Adding 10 is needed because % keeps the sign in C++: from 0, a step of -1 gives -1, then 9;
  // from 9, +1 gives 0.
  currentNumber = ((currentNumber + step) % 10 + 10) % 10;
}
