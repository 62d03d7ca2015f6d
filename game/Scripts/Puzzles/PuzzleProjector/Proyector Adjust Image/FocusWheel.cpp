/*
 * Turns a wheel while it is dragged and carries the matching blur amount into the shared material.
 * Pointer events set the drag state and the sound, RotateWheel changes the rotation and the amount
 * together, and OnFrame then clamps the amount, writes it to the material and sets the done flag.
 * The constructor's setup decides which amount and property a wheel writes.
 */
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/FocusWheel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/BlurAmount.h"

FocusWheel::FocusWheel(const Setup& setup) : axis(setup.axis), wheelSetup(setup) {}

// The wheel's own amount is written before both are read back, so its starting value replaces the
// one stored in the material, while the other amount is taken from the material.
void FocusWheel::OnFirstFrame() {
  engine::Material* material = blurMaterial.value.get();
  if (!material) return ReportEmpty("blurMaterial");
  material->SetFloat(*wheelSetup.focusedProperty, FocusedAmount());
  blurAmountX = material->GetFloat(blur::kPropertyX);
  blurAmountY = material->GetFloat(blur::kPropertyY);
}

void FocusWheel::OnFrame() {
  if (engine::Input::ButtonHeld("Fire1") && isDragging) RotateWheel();
  if (engine::Input::ButtonReleased("Fire1") && isDragging) SetSoundMuted(true);
  float& focused = FocusedAmount();
  focused = std::clamp(focused, 0.0f, blur::kMost);
  if (engine::Material* material = blurMaterial.value.get())
    material->SetFloat(*wheelSetup.focusedProperty, focused);
  else
    ReportEmpty("blurMaterial");
  // The exact comparison works because the blur step and the clamp both stop at exactly 0. Nothing
  // here clears the flag again.
  if (focused == 0) BlurDone() = true;
}

void FocusWheel::OnPointerPress() {
  isDragging = true;
  SetSoundMuted(false);
}

void FocusWheel::OnPointerDrag() {
  if (isDragging) RotateWheel();
}

void FocusWheel::OnPointerRelease() {
  if (isDragging) SetSoundMuted(true);
  isDragging = false;
}

void FocusWheel::RotateWheel() {
  const float frameTime = engine::Time::DeltaTime();
  switch (axis) {
    case RotationAxis::XAxis: {
      if (wheelSetup.xAxisTurnLog) engine::Log::Info(wheelSetup.xAxisTurnLog);
      // Negated so that moving down counts as positive: "Mouse Y" of -1 gives input 1, which
      // lowers blurAmountY by changeRate, 0.0005 by default.
      const float input = -engine::Input::Axis("Mouse Y");
      transform().Rotate(engine::kWorldRight, rotationSpeed * -input * frameTime, engine::RotationSpace::Own);
      blur::UpdateBlurAmount(blurAmountY, input, changeRate);
      break;
    }
    case RotationAxis::ZAxis: {
      const float input = engine::Input::Axis("Mouse X");
      transform().Rotate(engine::kWorldForward, rotationSpeed * -input * frameTime, engine::RotationSpace::Own);
      blur::UpdateBlurAmount(blurAmountX, input, changeRate);
      break;
    }
  }
}

void FocusWheel::SetSoundMuted(bool muted) {
  if (!wheelSound) return ReportEmpty("wheelSound");
  wheelSound->SetMute(muted);
}

void FocusWheel::CheckFields(engine::FieldChecker& checker) const { blur::CheckBlurMaterial(blurMaterial, checker); }
